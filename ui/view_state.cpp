#include "ui/view_state.h"

#include <cmath>

namespace ui {

namespace {

// round(scale * value), halves to even, as a 32-bit number.
std::int32_t ScaledRound(std::int16_t scale, core::Extended value) {
  const core::Extended product = std::nearbyint(static_cast<core::Extended>(scale) * value);
  if (!(product >= -2147483648.0L)) return INT32_MIN;
  if (product > 2147483647.0L) return INT32_MAX;
  return static_cast<std::int32_t>(product);
}

}  // namespace

int CanvasX(const ViewState& view, core::Extended x) {
  return static_cast<int>(static_cast<std::int64_t>(view.originX) + ScaledRound(view.scale, x));
}

int CanvasY(const ViewState& view, core::Extended y) {
  return static_cast<int>(static_cast<std::int64_t>(view.originY) - ScaledRound(view.scale, y));
}

}  // namespace ui
