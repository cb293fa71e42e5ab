#include "ui/placing_marks.h"

#include "core/numeric.h"
#include "platform/palette.h"
#include "ui/view_state.h"

namespace ui {

void DrawPlacingMarks(const AppState& state, platform::Canvas& canvas) {
  const core::ProteinEntry& entry = state.data.slots[state.data.shownCount];
  const int x = CanvasX(state.view, entry.x);
  const int y = CanvasY(state.view, entry.y);
  const int size = state.view.markerSize;
  if (FitsDrawingRange(x - size, y - size, x + size, y + size)) {
    canvas.TextOut(x, y, core::FormatInt(state.data.placedNumber, 0));
    canvas.SelectPen(platform::PenSpec::Palette(platform::kDarkRed, size));
    canvas.Rectangle(x - size, y - size, x + size, y + size);
    canvas.SelectPen(platform::PenSpec::Default());
  }
  DrawPlacingTexts(state, canvas);
}

void DrawPlacingTexts(const AppState& state, platform::Canvas& canvas) {
  const core::ProteinEntry& entry = state.data.slots[state.data.shownCount];
  canvas.TextOut(20, 40, core::FormatInt(state.data.placedNumber, 0) + " - " + entry.name);
  canvas.TextOut(420, 40,
                 core::FormatFixed(entry.x, 2, 3) + ", " + core::FormatFixed(entry.y, 2, 3) +
                     " x,y coordinates");
}

}  // namespace ui
