#include <optional>

#include "core/numeric.h"
#include "platform/dialog_transfer.h"
#include "resources/aminomap/aminomap_dialogs.h"
#include "resources/aminomap/aminomap_resources.h"
#include "ui/command_groups.h"

namespace ui {

namespace {

// The edits propose the settings as they stand; the dialog cuts each text to
// its five characters.
resources::SettingsTransfer Proposal(const core::MappingSettings& settings) {
  resources::SettingsTransfer dialog;
  dialog.iterations = core::FormatInt(settings.iterations, 0);
  dialog.learningFactor = core::FormatFixed(settings.learningFactor, 2, 3);
  return dialog;
}

// A factor that is not a number keeps the old one, silently; so does one too
// large for the stored form, which could not be held.
void TakeLearningFactor(core::MappingSettings& settings, const std::string& text) {
  if (const std::optional<core::Real6> factor = core::ParseReal6(text))
    settings.learningFactor = *factor;
}

// The new values take effect at the next run; nothing is repainted.
Outcome Settings(Session& session) {
  core::MappingSettings& settings = session.state.settings;
  resources::SettingsTransfer dialog = Proposal(settings);
  if (platform::ShowDialog(session.shell, dialog) != platform::DialogResult::Ok)
    return Outcome::Done;
  settings.iterations = static_cast<std::int16_t>(dialog.iterationsRead);  // 0..999
  TakeLearningFactor(settings, dialog.learningFactor);
  return Outcome::Done;
}

}  // namespace

void AddSettingsCommands(CommandTable& table) { table[resources::kSettings] = Settings; }

}  // namespace ui
