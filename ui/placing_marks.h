#pragma once

#include "platform/canvas.h"
#include "ui/app_state.h"

namespace ui {

// The progress of a placing run, drawn over the picture: the placed number
// and its dark red marker at the sequence's position, and the two texts at
// the top of the map.
void DrawPlacingMarks(const AppState& state, platform::Canvas& canvas);

}  // namespace ui
