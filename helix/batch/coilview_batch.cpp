/*
 * Runs a batch session by handing the words and both streams to the script driver, with a command
 * table filled on the first call and shared by later ones.
 */
#include "helix/batch/coilview_batch.h"

#include "helix/batch/coilview_commands.h"
#include "script/script_driver.h"

namespace helix::batch {

int RunCoilviewBatch(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
  static const CoilviewCommandTable commands = [] {
    CoilviewCommandTable table;
    AddCoilviewCommands(table);
    return table;
  }();
  return script::RunScriptedSession(kProgramName, HelixWindow::Spec(), commands, words, out, err);
}

}  // namespace helix::batch
