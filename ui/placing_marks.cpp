#include "ui/placing_marks.h"

#include "core/numeric.h"
#include "platform/palette.h"
#include "ui/marker_drawing.h"

namespace ui {

void DrawPlacedSequence(const AppState& state, PlacedLook look, platform::Canvas& canvas) {
  const core::ProteinEntry& entry = state.data.slots[state.data.shownCount];
  const std::string number = core::FormatInt(state.data.placedNumber, 0);
  if (look == PlacedLook::Progress) {
    const MarkerLabel label{number, 0};
    DrawMarker(state.view, entry, platform::kDarkRed, &label, canvas);
  } else {
    DrawMarker(state.view, entry, platform::kRed, nullptr, canvas);
  }
  canvas.TextOut(20, 40, number + " - " + entry.name);
  canvas.TextOut(420, 40,
                 core::FormatFixed(entry.x, 2, 3) + ", " + core::FormatFixed(entry.y, 2, 3) +
                     " x,y coordinates");
}

}  // namespace ui
