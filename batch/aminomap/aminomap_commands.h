#pragma once

#include <string_view>
#include <utility>

#include "batch/script_command.h"
#include "batch/script_render.h"
#include "ui/main_window.h"

namespace batch::aminomap {

inline constexpr std::string_view kProgramName = "aminomap-batch";

using batch::Arguments;
using BatchContext = batch::ScriptContext<ui::MainWindow>;
using BatchCommand = batch::ScriptCommand<ui::MainWindow>;
using BatchCommandTable = batch::ScriptCommandTable<ui::MainWindow>;

// Each group of script commands adds itself to the table.
// new, open-seq, append-seq, open-seqinfo, save-map, open-map, export-csv, status
void AddDataSetCommands(BatchCommandTable& table);
void AddMappingCommands(BatchCommandTable& table);  // continue, restart, settings
void AddPlacingCommands(BatchCommandTable& table);  // place, show-results
// zoom, annotate, cluster, names, centre, render
void AddViewCommands(BatchCommandTable& table);
void AddFigureCommands(BatchCommandTable& table);  // plot, groups, metadata, plot-errors

// How a command's runs count their iterations: on from the count it finds
// (continue), from 0 (restart), from 0 for each sequence placed (place).
enum class RunCount { OnFromCurrent, FromZero, FromZeroPerSequence };

// The command, telling on the progress line while it runs which iteration of
// the run it is at, and while placing which sequence.
BatchCommand WithRunProgress(BatchCommand command, RunCount count);

inline BatchCommand MenuCommand(std::string_view name, int command) {
  return batch::MenuCommand<ui::MainWindow>(name, command);
}

inline BatchCommand FileCommand(std::string_view name, int command) {
  return batch::FileCommand<ui::MainWindow>(name, command);
}

inline BatchCommand Reading(BatchCommand command) { return batch::Reading(std::move(command)); }

}  // namespace batch::aminomap
