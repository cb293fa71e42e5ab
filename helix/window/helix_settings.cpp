#include "helix/window/helix_settings.h"

#include <string>

#include "numeric/integer_text.h"
#include "numeric/number_format.h"

namespace helix {

namespace {

// As much of a text as the dialog's edits hold.
std::string Shown(const std::string& text) {
  return text.substr(0, resources::coilview::kSettingsTextLimit);
}

}  // namespace

resources::coilview::SettingsTransfer SettingsProposal(const MappingSettings& settings) {
  resources::coilview::SettingsTransfer record;
  record.iterations = Shown(numeric::FormatInt(settings.iterations, 0));
  record.learningFactor = Shown(numeric::FormatFixed(settings.learningFactor, 2, 2));
  record.createMissingPoint = settings.createMissingPoint != 0;
  record.missingPoint = Shown(numeric::FormatInt(settings.missingPoint, 0));
  return record;
}

void TakeSettings(MappingSettings& settings, const resources::coilview::SettingsTransfer& record) {
  const resources::coilview::SettingsTransfer shown = SettingsProposal(settings);
  if (record.iterations != shown.iterations)
    settings.iterations = numeric::Low16(numeric::ParseInteger32(record.iterations).value_or(0));
  if (record.learningFactor != shown.learningFactor) {
    if (const std::optional<Real6> factor = numeric::ParseReal6(record.learningFactor))
      settings.learningFactor = *factor;
  }
  settings.missingPoint = static_cast<std::int16_t>(record.missingPointRead);
  settings.createMissingPoint = record.createMissingPoint ? 1 : 0;
}

}  // namespace helix
