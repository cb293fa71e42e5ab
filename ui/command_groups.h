#pragma once

#include "ui/session.h"

namespace ui {

// Each group of commands adds its handlers to the window's table.
void AddWindowCommands(CommandTable& table);    // New, About, 404, Exit
void AddSequenceCommands(CommandTable& table);  // open and append sequences
void AddMappingCommands(CommandTable& table);   // Continue and Restart

}  // namespace ui
