#include "batch/aminomap/aminomap_batch.h"

#include "batch/aminomap/aminomap_commands.h"
#include "batch/script_driver.h"

namespace batch::aminomap {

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
  return batch::RunScriptedSession(kProgramName, ui::MainWindow::Spec(), Commands(), words, out,
                                   err);
}

}  // namespace batch::aminomap
