#include "batch/batch_command.h"
#include "resources/aminomap/aminomap_resources.h"

namespace batch {

void AddPlacingCommands(BatchCommandTable& table) {
  table.push_back({"place", "FILE", 1, [](BatchContext& context, const Arguments& arguments) {
                     return RunWithFile(context, resources::kPlaceNewSequences, arguments[0]);
                   }});
  // Like the menu item it toggles: while the points are shown it hides them
  // and FILE is not read.
  table.push_back(
      {"show-results", "FILE", 1, [](BatchContext& context, const Arguments& arguments) {
         return RunWithFile(context, resources::kShowProjected, arguments[0]);
       }});
}

}  // namespace batch
