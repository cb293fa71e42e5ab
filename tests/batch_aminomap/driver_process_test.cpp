#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/scratch_folder.h"

namespace {

using test_support::ScratchFolder;

struct DriverRun {
  int status = -1;
  std::string err;
};

// The real executable run by the shell in the folder (the current one), after
// the environment settings and with the redirection given; its standard error
// is kept in err.txt.
DriverRun RunDriver(const ScratchFolder& folder, const std::string& environment,
                    const std::string& arguments, const std::string& redirection) {
  const std::string command = environment + " '" + AMINOMAP_BATCH_PROGRAM + "' " + arguments + " " +
                              redirection + " 2>err.txt";
  const int wait = std::system(command.c_str());
  DriverRun run;
  if (WIFEXITED(wait)) run.status = WEXITSTATUS(wait);
  run.err = folder.Read("err.txt");
  return run;
}

struct OutputCase {
  std::string arguments;
  std::string redirection;  // of standard output
  int status;
  std::string err;
};

const std::string kFull = "File Error: Cannot write to standard output: No space left on device.\n";
const std::string kClosed = "File Error: Cannot write to standard output: Bad file descriptor.\n";

TEST(DriverProcess, AFailedWriteToStandardOutputFailsTheCommandThatWrote) {
  const std::vector<OutputCase> cases = {
      {"status", ">/dev/full", 1, kFull},
      {"export-csv -", ">/dev/full", 1, kFull},
      {"names status", ">/dev/full", 1, kFull},  // names writes nothing for an empty set
      {"--keep-going status new status", ">/dev/full", 1, kFull + kFull},
      {"status", ">&-", 1, kClosed},
      {"export-csv - status", ">&-", 1, kClosed},
      {"export-csv out.csv render out.png", ">&-", 0, ""},
      {"export-csv out.csv render out.png", ">/dev/full", 0, ""},
  };
  for (const OutputCase& c : cases) {
    SCOPED_TRACE(c.arguments + " " + c.redirection);
    ScratchFolder folder;
    const DriverRun run = RunDriver(folder, "", c.arguments, c.redirection);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err, c.err);
    if (c.status == 0) {
      // Nothing meant for standard output went into the files written.
      EXPECT_EQ(folder.Read("out.csv").rfind("number,name,", 0), 0u);
      EXPECT_EQ(folder.Read("out.png").rfind("\x89PNG", 0), 0u);
    }
  }
}

// Pictures are drawn offscreen whatever platform the environment names, and
// Qt's remarks on the environment stay off standard error.
TEST(DriverProcess, RendersWithoutADisplayWhateverThePlatformNamed) {
  for (const char* platform : {"xcb", "wayland", "no-such-platform"}) {
    SCOPED_TRACE(platform);
    ScratchFolder folder;
    const DriverRun run = RunDriver(
        folder,
        std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR QT_QPA_PLATFORM=") +
            platform,
        "--keep-going render out.png status", ">out.txt");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(folder.Read("out.png").rfind("\x89PNG", 0), 0u);
    EXPECT_EQ(folder.Read("out.txt").rfind("count: 0\n", 0), 0u);
  }
}

}  // namespace
