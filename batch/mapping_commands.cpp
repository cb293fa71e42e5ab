#include "batch/batch_command.h"
#include "platform/range_check.h"
#include "resources/aminomap/aminomap_resources.h"
#include "ui/settings_values.h"

namespace batch {

namespace {

ui::Outcome Settings(BatchContext& context, const Arguments& arguments) {
  const auto refusal =
      ui::ApplySettingsTexts(context.window.state().settings, arguments[0], arguments[1]);
  if (!refusal) return ui::Outcome::Done;
  context.shell.MessageBox(*refusal, platform::kValidatorCaption, platform::MessageButtons::Ok,
                           platform::MessageIcon::Exclamation);
  return ui::Outcome::Failed;
}

}  // namespace

void AddMappingCommands(BatchCommandTable& table) {
  table.push_back(MenuCommand("continue", resources::kContinue));
  table.push_back(MenuCommand("restart", resources::kRestart));
  table.push_back({"settings", "ITERATIONS FACTOR", 2, Settings});
}

}  // namespace batch
