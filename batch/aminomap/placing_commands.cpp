#include "batch/aminomap/aminomap_commands.h"
#include "resources/aminomap/aminomap_resources.h"

namespace batch::aminomap {

void AddPlacingCommands(BatchCommandTable& table) {
  table.push_back(WithRunProgress(FileCommand("place", resources::aminomap::kPlaceNewSequences),
                                  RunCount::FromZeroPerSequence));
  // Like the menu item it toggles: while the points are shown it hides them
  // and FILE is not read.
  table.push_back(FileCommand("show-results", resources::aminomap::kShowProjected));
}

}  // namespace batch::aminomap
