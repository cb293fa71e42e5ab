#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace batch::coilview {

// One coilview session from the start-up state, driven by the words of a
// command line. Returns the exit status: 0 all ran, 1 a command failed or a
// dialog refused a value, 2 a usage error (nothing ran).
int RunCoilviewBatch(const std::vector<std::string>& words, std::ostream& out, std::ostream& err);

}  // namespace batch::coilview
