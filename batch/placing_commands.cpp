#include "batch/batch_command.h"
#include "resources/aminomap/aminomap_resources.h"

namespace batch {

void AddPlacingCommands(BatchCommandTable& table) {
  table.push_back(FileCommand("place", resources::kPlaceNewSequences));
  // Like the menu item it toggles: while the points are shown it hides them
  // and FILE is not read.
  table.push_back(FileCommand("show-results", resources::kShowProjected));
}

}  // namespace batch
