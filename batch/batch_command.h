#pragma once

#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/file_error.h"
#include "platform/headless/scripted_shell.h"
#include "ui/main_window.h"

namespace batch {

// What a script command works on: the window as a user would drive it.
struct BatchContext {
  ui::MainWindow& window;
  platform::headless::ScriptedShell& shell;
  std::ostream& out;
};

using Arguments = std::vector<std::string>;

struct BatchCommand {
  std::string_view name;
  std::string_view argumentsUsage;  // e.g. "FILE"; empty for none
  int argumentCount = 0;
  std::function<ui::Outcome(BatchContext&, const Arguments&)> run;
  // Refuses arguments that can be judged before anything runs: the usage text.
  std::function<std::optional<std::string>(const Arguments&)> check = {};
};

using BatchCommandTable = std::vector<BatchCommand>;

// Each group of script commands adds itself to the table.
// new, open-seq, append-seq, open-seqinfo, save-map, open-map, export-csv, status
void AddDataSetCommands(BatchCommandTable& table);
void AddMappingCommands(BatchCommandTable& table);  // continue, restart, settings
void AddViewCommands(BatchCommandTable& table);  // zoom, annotate, cluster, names, centre, render

// Answers the next file dialog with path, then runs the menu command.
ui::Outcome RunWithFile(BatchContext& context, int command, const std::string& path);

// Types the keys into the next dialog's edits, by control id, as a user
// would, then runs the menu command; the dialog is confirmed with OK.
ui::Outcome RunWithTyping(BatchContext& context, int command, std::map<int, std::string> keys);

// A script command without arguments that is the menu command as it stands.
BatchCommand MenuCommand(std::string_view name, int command);

// A script command whose FILE answers the menu command's file dialog.
BatchCommand FileCommand(std::string_view name, int command);

// Tells that a file of the script's own could not be written; Failed.
ui::Outcome ReportWriteFailure(BatchContext& context, const core::FileError& error);

}  // namespace batch
