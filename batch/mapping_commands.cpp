#include "batch/batch_command.h"
#include "core/numeric.h"
#include "resources/aminomap/aminomap_dialogs.h"
#include "resources/aminomap/aminomap_resources.h"
#include "ui/learning_factor.h"

namespace batch {

namespace {

// The two texts typed into the Settings dialog and OK: what the dialog
// refuses, the script refuses. A factor the dialog would not take keeps the
// old one, as there, and is warned about.
ui::Outcome Settings(BatchContext& context, const Arguments& arguments) {
  const ui::Outcome outcome =
      script::RunWithTyping(context, resources::kSettings,
                            {{resources::kIterationsEditId, arguments[0]},
                             {resources::kLearningFactorEditId, arguments[1]}});
  script::WarnIfFactorNotTaken(
      context.shell, resources::SettingsTransfer::Template(), resources::kLearningFactorEditId,
      arguments[1], [](std::string_view text) { return ui::ReadLearningFactor(text).has_value(); },
      core::FormatFixed(context.window.state().settings.learningFactor, 1, 3));
  return outcome;
}

}  // namespace

void AddMappingCommands(BatchCommandTable& table) {
  table.push_back(MenuCommand("continue", resources::kContinue));
  table.push_back(MenuCommand("restart", resources::kRestart));
  table.push_back({"settings", "ITERATIONS FACTOR", 2, Settings});
}

}  // namespace batch
