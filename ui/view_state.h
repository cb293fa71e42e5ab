#pragma once

#include <cstdint>

#include "core/numeric.h"
#include "platform/device_coordinates.h"

namespace ui {

// Geometry of the map view; the paint routine and the progress drawing of
// mapping runs share its transform.
struct ViewState {
  std::int16_t originX = 100;
  std::int16_t originY = 610;
  std::int16_t scale = 550;
  std::int16_t markerSize = 4;
  bool zoomed = false;
  bool annotate = true;
};

// Plane to canvas: X = originX + round(scale * x), Y = originY - round(scale * y),
// rounded halves to even, held as platform/device_coordinates.h says.
int CanvasX(const ViewState& view, core::Extended x);
int CanvasY(const ViewState& view, core::Extended y);

using platform::FitsDrawingRange;
using platform::kCoordinateLimit;

}  // namespace ui
