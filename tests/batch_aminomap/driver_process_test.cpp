#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "support/child_run.h"
#include "support/samples.h"
#include "support/scratch_folder.h"

namespace {

using test_support::ChildOutput;
using test_support::ProgramRun;
using test_support::RunChild;
using test_support::ScratchFolder;

struct OutputCase {
  std::vector<std::string> arguments;
  ChildOutput output;
  int status;
  std::string err;
};

const std::string kFull = "File Error: Cannot write to standard output: No space left on device.\n";
const std::string kClosed = "File Error: Cannot write to standard output: Bad file descriptor.\n";

TEST(DriverProcess, AFailedWriteToStandardOutputFailsTheCommandThatWrote) {
  const ChildOutput full = ChildOutput::kFull;
  const ChildOutput closed = ChildOutput::kClosed;
  const std::vector<OutputCase> cases = {
      {{"status"}, full, 1, kFull},
      {{"export-csv", "-"}, full, 1, kFull},
      {{"names", "status"}, full, 1, kFull},  // names writes nothing for an empty set
      {{"--keep-going", "status", "new", "status"}, full, 1, kFull + kFull},
      {{"status"}, closed, 1, kClosed},
      {{"export-csv", "-", "status"}, closed, 1, kClosed},
      {{"export-csv", "out.csv", "render", "out.png"}, closed, 0, ""},
      {{"export-csv", "out.csv", "render", "out.png"}, full, 0, ""},
  };
  for (const OutputCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments) + (c.output == full ? " full" : " closed"));
    ScratchFolder folder;
    const ProgramRun run = RunChild(AMINOMAP_BATCH_PROGRAM, c.arguments, {.output = c.output});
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
    const ProgramRun run =
        RunChild(AMINOMAP_BATCH_PROGRAM, {"--keep-going", "render", "out.png", "status"},
                 {.environment = {{"DISPLAY", {}},
                                  {"WAYLAND_DISPLAY", {}},
                                  {"XDG_RUNTIME_DIR", {}},
                                  {"QT_QPA_PLATFORM", platform}}});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(folder.Read("out.png").rfind("\x89PNG", 0), 0u);
    EXPECT_EQ(run.out.rfind("count: 0\n", 0), 0u);
  }
}

}  // namespace

namespace {

// The program's standard error on a terminal (a pseudo-terminal the test
// holds the other end of), standard output into out.txt in the folder.
// The child runner takes no terminal: this one holds it while the child runs.
std::string StandardErrorOnATerminal(const std::vector<std::string>& arguments) {
  int controller = -1;
  int terminal = -1;
  if (openpty(&controller, &terminal, nullptr, nullptr, nullptr) != 0) return "no terminal";
  std::vector<std::string> words = {AMINOMAP_BATCH_PROGRAM};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    close(controller);
    const int out = open("out.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0 || dup2(out, STDOUT_FILENO) < 0 || dup2(terminal, STDERR_FILENO) < 0) _exit(126);
    close(out);
    close(terminal);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(terminal);
  std::string text;
  char bytes[4096];
  for (ssize_t got; (got = read(controller, bytes, sizeof bytes)) != 0;) {
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) break;  // EIO: the child's side has closed
    text.append(bytes, static_cast<std::size_t>(got));
  }
  close(controller);
  int wait = 0;
  waitpid(child, &wait, 0);
  return text;
}

// A long command on a terminal tells how far it is and erases the line when
// it ends; the messages and standard output stay as without a terminal.
TEST(DriverProcess, LongCommandsShowProgressOnlyOnATerminal) {
  ScratchFolder folder;
  folder.Write("set.seq", test_support::ReadSample("proteins64.seq"));
  folder.Write("new.seq", test_support::ReadSample("new_sequences.seq"));
  const std::vector<std::string> arguments = {"open-seq", "set.seq",  "settings", "20",
                                              "0.3",      "continue", "restart",  "continue",
                                              "place",    "new.seq",  "status"};
  // The terminal turns each LF into CR LF.
  const std::string reminder =
      "Please Remember!: Results of the Projection will be saved to \"new.txt\" file.\r\n";
  const std::string shown = StandardErrorOnATerminal(arguments);
  const std::string status = folder.Read("out.txt");
  EXPECT_EQ(status.rfind("count: 64\n", 0), 0u);
  for (const char* expected : {"\rcontinue: iteration 1 of 20", "\rrestart: iteration 1 of 20",
                               "\rplace: sequence 1, iteration 1 of 20"}) {
    EXPECT_NE(shown.find(expected), std::string::npos) << expected << " in " << shown;
  }
  // Each line is erased before the next thing is written.
  const std::size_t before = shown.find(reminder);
  ASSERT_NE(before, std::string::npos) << shown;
  EXPECT_EQ(shown.substr(before - 1, 1), "\r");
  EXPECT_EQ(shown.substr(shown.size() - 1), "\r");

  const ProgramRun plain = RunChild(AMINOMAP_BATCH_PROGRAM, arguments);
  EXPECT_EQ(plain.status, 0);
  EXPECT_EQ(plain.err,
            "Please Remember!: Results of the Projection will be saved to \"new.txt\" file.\n");
  EXPECT_EQ(plain.out, status);
}

}  // namespace
