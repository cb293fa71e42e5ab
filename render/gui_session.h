#pragma once

#include <string_view>

namespace render {

// Qt paints text only inside a GUI application. Creates one for the rest of
// the process when none exists, on the offscreen platform whatever the
// environment chooses, since pictures for files need no display; Qt's own
// messages are dropped from then on. The application takes the program's
// name.
void EnsureGuiApplication(std::string_view program);

}  // namespace render
