#pragma once

#include <string_view>

#include "helix/helix_window.h"
#include "script/script_command.h"

namespace helix::batch {

inline constexpr std::string_view kProgramName = "coilview-batch";

using CoilviewCommandTable = script::ScriptCommandTable<HelixWindow>;

// settings, start, project, export-csv, status and render.
void AddCoilviewCommands(CoilviewCommandTable& table);

}  // namespace helix::batch
