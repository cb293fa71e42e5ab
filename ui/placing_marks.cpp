#include "ui/placing_marks.h"

#include <string>

#include "core/numeric.h"
#include "platform/palette.h"
#include "ui/marker_drawing.h"
#include "ui/status_lines.h"

namespace ui {

namespace {

constexpr int kTextsY = 40;
constexpr int kNameX = 20;
constexpr int kCoordinatesX = 420;

void EraseText(int x, int y, const std::string& text, platform::Canvas& canvas) {
  if (!text.empty()) canvas.EraseText(x, y, text);
}

void DrawTexts(AppState& state, platform::Canvas& canvas) {
  const core::ProteinEntry& entry = state.data.slots[state.data.shownCount];
  PlacedOnScreen& screen = state.placedOnScreen;
  screen.numberAndName = core::FormatInt(state.data.placedNumber, 0) + " - " + entry.name;
  screen.coordinates = core::FormatFixed(entry.x, 2, 3) + ", " + core::FormatFixed(entry.y, 2, 3) +
                       " x,y coordinates";
  canvas.TextOut(kNameX, kTextsY, screen.numberAndName);
  canvas.TextOut(kCoordinatesX, kTextsY, screen.coordinates);
}

}  // namespace

void PaintPlacedSequence(AppState& state, platform::Canvas& canvas) {
  const core::ProteinEntry& entry = state.data.slots[state.data.shownCount];
  state.placedOnScreen.pictureMarker =
      DrawMarker(state.view, entry, platform::kRed, nullptr, canvas);
  DrawTexts(state, canvas);
}

void DrawPlacingProgressMarks(AppState& state, platform::Canvas& canvas) {
  PlacedOnScreen& screen = state.placedOnScreen;
  if (screen.pictureMarker) EraseMarker(state.view, *screen.pictureMarker, canvas);
  screen.pictureMarker.reset();
  EraseText(kNameX, kTextsY, screen.numberAndName, canvas);
  EraseText(kCoordinatesX, kTextsY, screen.coordinates, canvas);
  const std::array<StatusLine, 4> lines = StatusLines(state);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].text == screen.statusLines[i]) continue;
    EraseText(lines[i].x, lines[i].y, screen.statusLines[i], canvas);
    canvas.TextOut(lines[i].x, lines[i].y, lines[i].text);
    screen.statusLines[i] = lines[i].text;
  }

  const core::ProteinEntry& entry = state.data.slots[state.data.shownCount];
  const MarkerLabel label{core::FormatInt(state.data.placedNumber, 0), 0};
  DrawMarker(state.view, entry, platform::kDarkRed, &label, canvas);
  DrawTexts(state, canvas);
}

}  // namespace ui
