#pragma once

#include "platform/canvas.h"
#include "ui/app_state.h"

namespace ui {

// The sequence being placed (slot shownCount) as the picture draws it: a red
// marker, then its number and name at (20, 40) and its coordinates at
// (420, 40). Notes in placedOnScreen what it drew.
void PaintPlacedSequence(AppState& state, platform::Canvas& canvas);

// The progress of a placing run, drawn straight over the screen: first what
// it replaces is erased (the picture's marker of the sequence, the texts at
// (20, 40) and (420, 40), the status lines the run changed), then a dark red
// marker with the placed number at its centre, the texts and the status
// lines as they now stand. The markers of earlier progress stay, one per
// sequence placed.
void DrawPlacingProgressMarks(AppState& state, platform::Canvas& canvas);

}  // namespace ui
