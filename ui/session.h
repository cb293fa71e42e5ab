#pragma once

#include "platform/command_table.h"
#include "platform/shell.h"
#include "ui/app_state.h"

namespace ui {

// What a command handler works on: the program's state and the window's
// services.
struct Session {
  AppState& state;
  platform::Shell& shell;
};

using platform::Outcome;
using CommandHandler = platform::CommandHandler<Session>;
using CommandTable = platform::CommandTable<Session>;

// Sets the title "Lumaplot - [" + fileName + "]".
void UpdateTitle(Session& session);

}  // namespace ui
