#include "resources/aminomap/aminomap_resources.h"
#include "ui/command_groups.h"

namespace ui {

void AddClipboardCommands(CommandTable& table) {
  // The platform copies what the client area shows; nothing is repainted, and
  // the beep sounds whether or not a picture could be placed.
  table[resources::aminomap::kCopyToClipboard] = [](Session& session) {
    session.shell.CopyClientAreaToClipboard();
    session.shell.Beep();
    return Outcome::Done;
  };
}

}  // namespace ui
