#include "batch/coilview/coilview_batch.h"

#include "batch/coilview/coilview_commands.h"
#include "batch/script_driver.h"

namespace batch::coilview {

int RunCoilviewBatch(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
  static const CoilviewCommandTable commands = [] {
    CoilviewCommandTable table;
    AddCoilviewCommands(table);
    return table;
  }();
  static const BatchProgram program{
      kProgramName,
      "Runs coilview's commands without a window: one session from its start-up layout of\n"
      "51 helix points, the commands in the order given. It reads no files."};
  return batch::RunScriptedSession(program, helix::HelixWindow::Spec(), commands, words, out, err);
}

}  // namespace batch::coilview
