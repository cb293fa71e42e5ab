#pragma once

#include <cstdint>

#include "helix/helix_model.h"

namespace helix {

// Where the layout lies in the window; set once, never changed.
struct ViewGeometry {
  std::int16_t originX = 20;  // device x of layout x = 0
  std::int16_t originY = 30;  // device y of layout y = 0; y grows downwards
  std::int16_t scale = 500;   // pixels per layout unit
  std::int16_t zoom = 1;      // multiplies the side of the frame only
  std::int16_t markerSize = 4;
};

struct DevicePoint {
  int x = 0;
  int y = 0;
};

// origin + round(scale * coordinate), halves to even, held as
// platform/device_coordinates.h says.
DevicePoint DevicePosition(const ViewGeometry& view, const PlanePoint& point);

}  // namespace helix
