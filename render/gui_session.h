#pragma once

#include <string_view>

#include "platform/shell.h"
#include "platform/window_client.h"

namespace render {

// Qt paints text only inside a GUI application, and lays windows out only in
// a widget one. Creates one for the rest of the process when none exists,
// with the programs' own look, on the offscreen platform whatever the
// environment chooses, since pictures for files need no display; Qt's own
// messages are dropped from then on. The application takes the program's
// name.
void EnsureGuiApplication(std::string_view program);

// The client area of the window a WindowSpec describes, at its size at creation,
// laid out as the program's window lays it out.
platform::ClientSize DefaultClientSize(std::string_view program, const platform::WindowSpec& spec);

}  // namespace render
