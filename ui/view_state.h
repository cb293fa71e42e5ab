#pragma once

#include <cstdint>

#include "core/numeric.h"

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
// rounded halves to even. The sum is exact, not wrapped to 16 bits; a result
// beyond +-kCoordinateLimit is held there, so that adding a shape's size to it
// cannot overflow.
int CanvasX(const ViewState& view, core::Extended x);
int CanvasY(const ViewState& view, core::Extended y);

inline constexpr int kCoordinateLimit = 1 << 30;

// The old platform drew in 16-bit coordinates and wrapped anything beyond,
// which put far-away points at random places on the map. Here a shape with a
// corner outside -32768..32767 is left out of the picture instead; everything
// else is drawn as usual.
bool FitsDrawingRange(int left, int top, int right, int bottom);

}  // namespace ui
