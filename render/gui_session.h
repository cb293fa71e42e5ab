#pragma once

#include <string_view>

namespace render {

// Qt paints text only inside a GUI application. Creates one for the rest of
// the process when none exists; without a platform chosen by the user it uses
// the offscreen one, since pictures for files need no display. The
// application takes the program's name.
void EnsureGuiApplication(std::string_view program);

}  // namespace render
