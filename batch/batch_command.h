#pragma once

#include <string_view>

#include "script/script_command.h"
#include "script/script_render.h"
#include "ui/main_window.h"

namespace batch {

inline constexpr std::string_view kProgramName = "aminomap-batch";

using script::Arguments;
using BatchContext = script::ScriptContext<ui::MainWindow>;
using BatchCommand = script::ScriptCommand<ui::MainWindow>;
using BatchCommandTable = script::ScriptCommandTable<ui::MainWindow>;

// Each group of script commands adds itself to the table.
// new, open-seq, append-seq, open-seqinfo, save-map, open-map, export-csv, status
void AddDataSetCommands(BatchCommandTable& table);
void AddMappingCommands(BatchCommandTable& table);  // continue, restart, settings
void AddPlacingCommands(BatchCommandTable& table);  // place, show-results
// zoom, annotate, cluster, names, centre, render
void AddViewCommands(BatchCommandTable& table);
void AddFigureCommands(BatchCommandTable& table);  // plot, groups, plot-errors

inline BatchCommand MenuCommand(std::string_view name, int command) {
  return script::MenuCommand<ui::MainWindow>(name, command);
}

inline BatchCommand FileCommand(std::string_view name, int command) {
  return script::FileCommand<ui::MainWindow>(name, command);
}

}  // namespace batch
