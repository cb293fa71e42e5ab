#include "batch/batch_command.h"
#include "resources/aminomap/aminomap_dialogs.h"
#include "resources/aminomap/aminomap_resources.h"

namespace batch {

namespace {

// The two texts typed into the Settings dialog and OK: what the dialog
// refuses, the script refuses.
ui::Outcome Settings(BatchContext& context, const Arguments& arguments) {
  return script::RunWithTyping(context, resources::kSettings,
                               {{resources::kIterationsEditId, arguments[0]},
                                {resources::kLearningFactorEditId, arguments[1]}});
}

}  // namespace

void AddMappingCommands(BatchCommandTable& table) {
  table.push_back(MenuCommand("continue", resources::kContinue));
  table.push_back(MenuCommand("restart", resources::kRestart));
  table.push_back({"settings", "ITERATIONS FACTOR", 2, Settings});
}

}  // namespace batch
