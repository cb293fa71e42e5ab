#pragma once

#include "platform/canvas.h"
#include "ui/app_state.h"

namespace ui {

// The progress of a placing run, drawn over the picture: the placed number
// and its dark red marker at the sequence's position, and the two texts at
// the top of the map.
void DrawPlacingMarks(const AppState& state, platform::Canvas& canvas);

// The placed sequence's number and name at (20, 40), its coordinates at
// (420, 40): the texts both the progress drawing and the picture show.
void DrawPlacingTexts(const AppState& state, platform::Canvas& canvas);

}  // namespace ui
