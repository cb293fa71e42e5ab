/*
 * Runs the program through the shell with its two output streams sent to files in the current
 * directory, then reads those files back and deletes them, so a test that counts the files in its
 * folder finds only its own.
 */
#include "cli_run.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace cli_tests {

std::string FileText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return "(missing)";
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

CliRun RunCli(const std::string& arguments, const std::string& stdinPath) {
  const std::string command = std::string("'") + AMINOMAP_CLI_PROGRAM + "' " + arguments +
                              " >cli.out 2>cli.err" +
                              (stdinPath.empty() ? " </dev/null" : " <'" + stdinPath + "'");
  const int raw = std::system(command.c_str());
  CliRun run;
  // A command that did not end by exiting gives -1, which no exit status equals.
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = FileText("cli.out");
  run.err = FileText("cli.err");
  std::remove("cli.out");
  std::remove("cli.err");
  return run;
}

}  // namespace cli_tests
