#include "core/numeric.h"
#include "platform/dialog_transfer.h"
#include "resources/aminomap/aminomap_dialogs.h"
#include "resources/aminomap/aminomap_resources.h"
#include "ui/command_groups.h"
#include "ui/learning_factor.h"

namespace ui {

namespace {

// The edits propose the settings as they stand; the dialog cuts each text to
// its five characters.
resources::aminomap::SettingsTransfer Proposal(const core::MappingSettings& settings) {
  resources::aminomap::SettingsTransfer dialog;
  dialog.iterations = core::FormatInt(settings.iterations, 0);
  dialog.learningFactor = core::FormatFixed(settings.learningFactor, 2, 3);
  return dialog;
}

// The new values take effect at the next run; nothing is repainted.
Outcome Settings(Session& session) {
  core::MappingSettings& settings = session.state.settings;
  resources::aminomap::SettingsTransfer dialog = Proposal(settings);
  if (platform::ShowDialog(session.shell, dialog) != platform::DialogResult::Ok)
    return Outcome::Done;
  settings.iterations = static_cast<std::int16_t>(dialog.iterationsRead);  // 0..999
  // A text that is not a number, or too large to store, keeps the old one,
  // silently.
  if (const auto factor = ReadLearningFactor(dialog.learningFactor))
    settings.learningFactor = *factor;
  return Outcome::Done;
}

}  // namespace

void AddSettingsCommands(CommandTable& table) { table[resources::aminomap::kSettings] = Settings; }

}  // namespace ui
