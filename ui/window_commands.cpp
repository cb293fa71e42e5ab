#include "platform/dialog_transfer.h"
#include "resources/aminomap/aminomap_dialogs.h"
#include "resources/aminomap/aminomap_resources.h"
#include "ui/clear_data_set.h"
#include "ui/command_groups.h"

namespace ui {

void AddWindowCommands(CommandTable& table) {
  table[resources::kNew] = [](Session& session) {
    ClearDataSet(session);
    return Outcome::Done;
  };
  table[resources::kAbout] = [](Session& session) {
    resources::AboutTransfer about;
    platform::ShowDialog(session.shell, about);
    return Outcome::Done;
  };
  table[resources::kSilent] = [](Session&) { return Outcome::Done; };
  table[resources::kExit] = [](Session& session) {
    session.shell.Close();
    return Outcome::Done;
  };
}

}  // namespace ui
