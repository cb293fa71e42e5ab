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
  return batch::RunScriptedSession(kProgramName, helix::HelixWindow::Spec(), commands, words, out,
                                   err);
}

}  // namespace batch::coilview
