#include "batch/batch_driver.h"

#include "batch/batch_command.h"
#include "script/script_driver.h"

namespace batch {

namespace {

const BatchCommandTable& Commands() {
  static const BatchCommandTable table = [] {
    BatchCommandTable commands;
    AddDataSetCommands(commands);
    AddMappingCommands(commands);
    AddPlacingCommands(commands);
    AddViewCommands(commands);
    AddFigureCommands(commands);
    return commands;
  }();
  return table;
}

}  // namespace

int RunBatch(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
  return script::RunScriptedSession(kProgramName, ui::MainWindow::Spec(), Commands(), words, out,
                                    err);
}

}  // namespace batch
