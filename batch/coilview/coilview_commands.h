#pragma once

#include <string_view>

#include "batch/script_command.h"
#include "helix/window/helix_window.h"

namespace batch::coilview {

inline constexpr std::string_view kProgramName = "coilview-batch";

using CoilviewCommandTable = batch::ScriptCommandTable<helix::HelixWindow>;

// settings, start, project, export-csv, status, render and plot.
void AddCoilviewCommands(CoilviewCommandTable& table);

}  // namespace batch::coilview
