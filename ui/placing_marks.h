#pragma once

#include "platform/canvas.h"
#include "ui/app_state.h"

namespace ui {

// How the sequence being placed is drawn: in the picture a red marker; in the
// progress of a placing run, drawn over the picture, a dark red marker with
// the placed number at its centre.
enum class PlacedLook { Picture, Progress };

// The sequence being placed (slot shownCount): its marker, then its number and
// name at (20, 40) and its coordinates at (420, 40).
void DrawPlacedSequence(const AppState& state, PlacedLook look, platform::Canvas& canvas);

}  // namespace ui
