#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace batch::aminomap {

// One program session from the start-up state, driven by the words of a
// command line. Returns the exit status: 0 all ran, 1 a command failed, 2 a
// usage error (nothing ran). With showProgress (standard error is a
// terminal), the long commands tell on err how far they are.
int RunBatch(const std::vector<std::string>& words, std::ostream& out, std::ostream& err,
             bool showProgress = false);

}  // namespace batch::aminomap
