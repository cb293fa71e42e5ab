#pragma once

#include <string>
#include <vector>

#include "support/child_run.h"

namespace cli_tests {

using CliRun = test_support::ProgramRun;

// Runs the real aminomap-cli with the arguments in the current directory,
// standard input from the file stdinPath if given, else empty.
inline CliRun RunCli(const std::vector<std::string>& arguments, const std::string& stdinPath = "") {
  return test_support::RunChild(AMINOMAP_CLI_PROGRAM, arguments, {.inputFile = stdinPath});
}

}  // namespace cli_tests
