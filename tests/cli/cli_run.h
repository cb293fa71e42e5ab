#pragma once

#include <string>

namespace cli_tests {

struct CliRun {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs the real aminomap-cli with arguments (shell words, as typed) in the
// current directory, standard input from the file stdinPath if given.
CliRun RunCli(const std::string& arguments, const std::string& stdinPath = "");

// The text of a file, or "(missing)" when there is none.
std::string FileText(const std::string& path);

}  // namespace cli_tests
