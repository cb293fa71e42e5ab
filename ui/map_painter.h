#pragma once

#include "platform/canvas.h"
#include "ui/session.h"

namespace ui {

// Draws the whole picture from the program state. Sets the iteration box's
// text too.
void PaintMap(Session& session, platform::Canvas& canvas);

}  // namespace ui
