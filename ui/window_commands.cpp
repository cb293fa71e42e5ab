#include "platform/dialog_transfer.h"
#include "resources/aminomap_dialogs.h"
#include "ui/clear_data_set.h"
#include "ui/command_groups.h"
#include "ui/command_ids.h"

namespace ui {

void AddWindowCommands(CommandTable& table) {
  table[kNew] = [](Session& session) {
    ClearDataSet(session);
    return Outcome::Done;
  };
  table[kAbout] = [](Session& session) {
    resources::AboutTransfer about;
    platform::ShowDialog(session.shell, about);
    return Outcome::Done;
  };
  table[kSilent] = [](Session&) { return Outcome::Done; };
  table[kExit] = [](Session& session) {
    session.shell.Close();
    return Outcome::Done;
  };
}

}  // namespace ui
