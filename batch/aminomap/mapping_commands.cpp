#include "batch/aminomap/aminomap_commands.h"
#include "core/numeric.h"
#include "resources/aminomap/aminomap_dialogs.h"
#include "resources/aminomap/aminomap_resources.h"
#include "ui/learning_factor.h"

namespace batch::aminomap {

namespace {

// The two texts typed into the Settings dialog and OK: what the dialog
// refuses, the script refuses. A factor the dialog would not take keeps the
// old one, as there, and is warned about.
ui::Outcome Settings(BatchContext& context, const Arguments& arguments) {
  const ui::Outcome outcome =
      batch::RunWithTyping(context, resources::aminomap::kSettings,
                           {{resources::aminomap::kIterationsEditId, arguments[0]},
                            {resources::aminomap::kLearningFactorEditId, arguments[1]}});
  batch::WarnIfFactorNotTaken(
      context.shell, resources::aminomap::SettingsTransfer::Template(),
      resources::aminomap::kLearningFactorEditId, arguments[1],
      [](std::string_view text) { return ui::ReadLearningFactor(text).has_value(); },
      core::FormatFixed(context.window.state().settings.learningFactor, 1, 3));
  return outcome;
}

}  // namespace

void AddMappingCommands(BatchCommandTable& table) {
  table.push_back(WithRunProgress(MenuCommand("continue", resources::aminomap::kContinue),
                                  RunCount::OnFromCurrent));
  table.push_back(
      WithRunProgress(MenuCommand("restart", resources::aminomap::kRestart), RunCount::FromZero));
  table.push_back({"settings", "ITERATIONS FACTOR", 2, Settings});
}

}  // namespace batch::aminomap
