#include "ui/view_state.h"

namespace ui {

int CanvasX(const ViewState& view, core::Extended x) {
  return platform::HeldCoordinate(view.originX + platform::ScaledRound(view.scale, x));
}

int CanvasY(const ViewState& view, core::Extended y) {
  return platform::HeldCoordinate(view.originY - platform::ScaledRound(view.scale, y));
}

}  // namespace ui
