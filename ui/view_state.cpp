#include "ui/view_state.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// round(scale * value), halves to even, held within twice the coordinate
// limit; a NaN, which no stored real is, counts as far away.
std::int64_t ScaledRound(std::int16_t scale, core::Extended value) {
  const core::Extended product = std::nearbyint(static_cast<core::Extended>(scale) * value);
  constexpr std::int64_t kLimit = 2 * std::int64_t{kCoordinateLimit};
  if (!(product > -kLimit)) return -kLimit;
  if (product > kLimit) return kLimit;
  return static_cast<std::int64_t>(product);
}

int Held(std::int64_t coordinate) {
  return static_cast<int>(
      std::clamp<std::int64_t>(coordinate, -kCoordinateLimit, kCoordinateLimit));
}

bool Fits(int coordinate) { return coordinate >= INT16_MIN && coordinate <= INT16_MAX; }

}  // namespace

int CanvasX(const ViewState& view, core::Extended x) {
  return Held(view.originX + ScaledRound(view.scale, x));
}

int CanvasY(const ViewState& view, core::Extended y) {
  return Held(view.originY - ScaledRound(view.scale, y));
}

bool FitsDrawingRange(int left, int top, int right, int bottom) {
  return Fits(left) && Fits(top) && Fits(right) && Fits(bottom);
}

}  // namespace ui
