#include "batch/aminomap/aminomap_commands.h"
#include "files/decompressed_bytes.h"
#include "resources/aminomap/aminomap_resources.h"

namespace batch::aminomap {

void AddPlacingCommands(BatchCommandTable& table) {
  BatchCommand place = FileCommand("place", resources::aminomap::kPlaceNewSequences);
  // The results file goes beside the sequence file: standard input has no place.
  place.check = [](const Arguments& arguments) -> std::optional<std::string> {
    if (arguments[0] != files::kStandardInputName) return std::nullopt;
    return "place needs a sequence FILE, not standard input (\"-\"): its results file is "
           "written beside it";
  };
  table.push_back(WithRunProgress(Reading(place), RunCount::FromZeroPerSequence));
  // Like the menu item it toggles: while the points are shown it hides them
  // and FILE is not read.
  table.push_back(Reading(FileCommand("show-results", resources::aminomap::kShowProjected)));
}

}  // namespace batch::aminomap
