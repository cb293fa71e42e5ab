#pragma once

#include <array>
#include <optional>
#include <string>

namespace ui {

struct CanvasPoint {
  int x = 0;
  int y = 0;
};

// What the last drawing of the window put on the screen that the progress of
// a placing run, drawn straight over it, replaces: the progress erases
// exactly that before it draws, so no stroke of a longer text and no marker
// of the sequence's old position is left.
struct PlacedOnScreen {
  // The picture's marker of the sequence being placed, until the progress
  // erases it; the markers the progress draws stay, one per placed sequence.
  std::optional<CanvasPoint> pictureMarker;
  std::string numberAndName;  // at (20, 40)
  std::string coordinates;    // at (420, 40)
  std::array<std::string, 4> statusLines;
};

}  // namespace ui
