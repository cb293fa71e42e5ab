#pragma once

#include "platform/canvas.h"
#include "ui/session.h"

namespace ui {

// Draws the whole picture from the program state, in canvas coordinates.
// Changes nothing but the iteration box's text and, while the cluster is
// shown, its median, which follows the layout.
void PaintMap(Session& session, platform::Canvas& canvas);

}  // namespace ui
