#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/scratch_folder.h"

namespace {

using test_support::ScratchFolder;

struct DriverCase {
  std::string arguments;
  std::string redirection;  // of standard output, for the shell
  int status;
  std::string err;
};

const std::string kFull = "File Error: Cannot write to standard output: No space left on device.\n";
const std::string kClosed = "File Error: Cannot write to standard output: Bad file descriptor.\n";

// The real executable, its standard error kept in the current folder.
TEST(StandardOutput, AFailedWriteFailsTheCommandThatWrote) {
  const std::vector<DriverCase> cases = {
      {"status", ">/dev/full", 1, kFull},
      {"export-csv -", ">/dev/full", 1, kFull},
      {"names status", ">/dev/full", 1, kFull},  // names writes nothing for an empty set
      {"--keep-going status new status", ">/dev/full", 1, kFull + kFull},
      {"status", ">&-", 1, kClosed},
      {"export-csv - status", ">&-", 1, kClosed},
      {"export-csv out.csv", ">&-", 0, ""},
      {"export-csv out.csv", ">/dev/full", 0, ""},
  };
  for (const DriverCase& c : cases) {
    SCOPED_TRACE(c.arguments + " " + c.redirection);
    ScratchFolder folder;
    const std::string command = std::string("'") + AMINOMAP_BATCH_EXECUTABLE + "' " + c.arguments +
                                " " + c.redirection + " 2>err.txt";
    const int wait = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(wait));
    EXPECT_EQ(WEXITSTATUS(wait), c.status);
    EXPECT_EQ(folder.Read("err.txt"), c.err);
    if (c.status == 0) {
      // Nothing meant for standard output went into the files written.
      EXPECT_EQ(folder.Read("out.csv").rfind("number,name,", 0), 0u);
    }
  }
}

}  // namespace
