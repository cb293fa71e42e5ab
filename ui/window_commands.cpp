#include "platform/dialog_transfer.h"
#include "resources/aminomap/aminomap_dialogs.h"
#include "resources/aminomap/aminomap_resources.h"
#include "ui/clear_data_set.h"
#include "ui/command_groups.h"

namespace ui {

void AddWindowCommands(CommandTable& table) {
  table[resources::aminomap::kNew] = [](Session& session) {
    ClearDataSet(session);
    return Outcome::Done;
  };
  table[resources::aminomap::kAbout] = [](Session& session) {
    resources::aminomap::AboutTransfer about;
    platform::ShowDialog(session.shell, about);
    return Outcome::Done;
  };
  table[resources::aminomap::kSilent] = [](Session&) { return Outcome::Done; };
  table[resources::aminomap::kExit] = [](Session& session) {
    session.shell.Close();
    return Outcome::Done;
  };
}

}  // namespace ui
