#pragma once

#include <functional>
#include <map>

#include "platform/shell.h"
#include "ui/app_state.h"

namespace ui {

// What a command handler works on: the program's state and the window's
// services.
struct Session {
  AppState& state;
  platform::Shell& shell;
};

// Failed: a file could not be read or written, or a dialog refused a value.
// The user has been told; scripts use it for their exit status.
enum class Outcome { Done, Failed };

using CommandHandler = std::function<Outcome(Session&)>;
using CommandTable = std::map<int, CommandHandler>;

// Sets the title "Lumaplot - [" + fileName + "]".
void UpdateTitle(Session& session);

}  // namespace ui
