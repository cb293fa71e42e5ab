#include <cstdint>

#include "resources/aminomap/aminomap_resources.h"
#include "ui/command_groups.h"

namespace ui {

namespace {

struct ViewSetting {
  std::int16_t originX, originY, scale;
  int scrollH, scrollV;  // scroll units
};

constexpr ViewSetting kNormalView{100, 610, 550, 0, 0};
constexpr ViewSetting kZoomedView{100, 1070, 1000, 20, 24};

// The scroller keeps the position in range and has the uncovered part
// repainted.
void ScrollViewTo(Session& session, int h, int v) { session.shell.ScrollTo(h, v); }

// Leaves the repaint to the scroll and the message loop.
Outcome ZoomInOut(Session& session) {
  session.shell.InvalidateView();
  ViewState& view = session.state.view;
  view.zoomed = !view.zoomed;
  const ViewSetting& setting = view.zoomed ? kZoomedView : kNormalView;
  view.originX = setting.originX;
  view.originY = setting.originY;
  view.scale = setting.scale;
  ScrollViewTo(session, setting.scrollH, setting.scrollV);
  return Outcome::Done;
}

Outcome ToggleAnnotation(Session& session) {
  session.state.view.annotate = !session.state.view.annotate;
  session.shell.RefreshView();
  return Outcome::Done;
}

}  // namespace

void AddViewCommands(CommandTable& table) {
  table[resources::aminomap::kZoom] = ZoomInOut;
  table[resources::aminomap::kAnnotation] = ToggleAnnotation;
}

}  // namespace ui
