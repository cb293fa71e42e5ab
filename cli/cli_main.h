#pragma once

namespace cli {

// aminomap-cli: 0 done, 1 a failed input or output (its message on standard
// error names the file and, where there is one, the line), 2 a usage error.
int Main(int argc, char** argv);

}  // namespace cli
