/*
 * Runs small POSIX programs through RunChild and checks what the returned ProgramRun says of them:
 * exit status, ending signal, captured streams and whether time ran out. The programs behave in
 * known ways, so a surprise points at the runner. A set of named options picks the input, the
 * output, the folder, the environment, a hook for the child and the time limit. Tests that change
 * the environment or signal handling of the test process undo it, because later tests share that
 * process.
 */
#include "support/child_run.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/scratch_folder.h"

namespace {

using test_support::ChildOutput;
using test_support::ProgramRun;
using test_support::RunChild;

// More than a pipe holds, so that a runner that reads one stream to its end
// before the other, or writes all the input before reading, stalls.
const std::string kLarge(1 << 20, 'x');

TEST(ChildRunTest, ArgumentsReachTheProgramAsTheyAreWithoutAShell) {
  // printf reuses its format until the arguments run out, so every argument comes back with a bar
  // after it. The empty last one shows as the second of the two closing bars; a shell would have
  // expanded $HOME and the star.
  const ProgramRun run = RunChild("printf", {"%s|", "two words", "it's", "$HOME", "*", "a\nb", ""});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "two words|it's|$HOME|*|a\nb||");
  EXPECT_EQ(run.err, "");
}

TEST(ChildRunTest, BothStreamsAndTheInputOfMoreThanAPipeHoldsPassAtOnce) {
  // tee copies the input to both streams, so one mebibyte goes in while two come out. The final
  // "end" and the status 3 show that the child ran to its own finish.
  const ProgramRun run =
      RunChild("sh", {"-c", "tee /dev/stderr; printf end >&2; exit 3"}, {.input = kLarge});
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.out, kLarge);
  EXPECT_EQ(run.err, kLarge + "end");
}

TEST(ChildRunTest, StandardInputIsEmptyBytesOrAFile) {
  test_support::ScratchFolder folder;
  const std::string file = folder.Write("in.txt", "from the file\n");
  // Without an input option cat must meet the end of its input at once; an inherited terminal
  // would keep it waiting.
  EXPECT_EQ(RunChild("cat", {}).out, "");
  EXPECT_EQ(RunChild("cat", {}, {.input = "given\n"}).out, "given\n");
  EXPECT_EQ(RunChild("cat", {}, {.inputFile = file}).out, "from the file\n");
  // A child that reads none of its input still ends, and the test with it.
  EXPECT_EQ(RunChild("true", {}, {.input = kLarge}).status, 0);
}

TEST(ChildRunTest, TheFolderAndTheEnvironmentAreTheChildsAlone) {
  test_support::ScratchFolder folder;
  std::filesystem::create_directory(folder.path() / "inner");
  ::setenv("CHILD_RUN_KEPT", "kept", 1);
  ::setenv("CHILD_RUN_GONE", "there", 1);
  // The form ${NAME-unset} gives "unset" only for a variable that does not exist, so an entry
  // without a value has to remove the variable and not merely empty it.
  const ProgramRun run =
      RunChild("sh", {"-c", "pwd; echo \"$CHILD_RUN_KEPT ${CHILD_RUN_GONE-unset} $CHILD_RUN_NEW\""},
               {.folder = folder.path() / "inner",
                .environment = {{"CHILD_RUN_GONE", {}}, {"CHILD_RUN_NEW", "new"}}});
  EXPECT_EQ(run.out,
            std::filesystem::canonical(folder.path() / "inner").string() + "\nkept unset new\n");
  EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(folder.path()));
  EXPECT_STREQ(std::getenv("CHILD_RUN_GONE"), "there");
  ::unsetenv("CHILD_RUN_KEPT");
  ::unsetenv("CHILD_RUN_GONE");
}

TEST(ChildRunTest, AProgramPathIsTakenFromTheTestsFolder) {
  test_support::ScratchFolder folder;
  folder.Write("tool", "#!/bin/sh\necho ran\n");
  std::filesystem::permissions(folder.path() / "tool", std::filesystem::perms::owner_all);
  std::filesystem::create_directory(folder.path() / "elsewhere");
  // The tool lies in the scratch folder and not in "elsewhere", where the child runs, so the
  // relative path must be resolved against the test's folder.
  const ProgramRun run = RunChild("./tool", {}, {.folder = folder.path() / "elsewhere"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "ran\n");
}

TEST(ChildRunTest, StandardOutputFullClosedOrUnread) {
  // The one byte of input matters: cat with nothing to copy writes nothing and would not notice
  // the full device.
  const ProgramRun full = RunChild("cat", {}, {.input = "x", .output = ChildOutput::kFull});
  EXPECT_EQ(full.status, 1);
  EXPECT_NE(full.err.find("No space left on device"), std::string::npos) << full.err;
  const ProgramRun closed = RunChild("cat", {}, {.input = "x", .output = ChildOutput::kClosed});
  EXPECT_EQ(closed.status, 1);
  EXPECT_NE(closed.err.find("Bad file descriptor"), std::string::npos) << closed.err;
  // Whatever the test ignores, SIGPIPE starts at its default and ends the writer.
  const auto previous = std::signal(SIGPIPE, SIG_IGN);
  // yes writes without end, so the broken pipe has to stop it. An ignored SIGPIPE survives exec,
  // and yes would then exit with a write error instead of the signal.
  const ProgramRun unread = RunChild("yes", {}, {.output = ChildOutput::kUnread});
  std::signal(SIGPIPE, previous);
  EXPECT_EQ(unread.status, -1);
  EXPECT_EQ(unread.signal, SIGPIPE);
}

TEST(ChildRunTest, EndsBySignalFailedStartsAndPreparations) {
  const ProgramRun killed = RunChild("sh", {"-c", "kill -TERM $$"});
  EXPECT_EQ(killed.status, -1);
  EXPECT_EQ(killed.signal, SIGTERM);
  EXPECT_EQ(RunChild("no-such-program-here", {}).status, 127);
  EXPECT_EQ(RunChild("true", {}, {.inChild = [] { return false; }}).status, 126);
  // Resource limits are kept across exec, so the shell started after the hook reports the 64 set
  // there.
  const ProgramRun prepared = RunChild("sh", {"-c", "echo $(ulimit -n)"}, {.inChild = [] {
                                         const struct rlimit limit = {64, 64};
                                         return ::setrlimit(RLIMIT_NOFILE, &limit) == 0;
                                       }});
  EXPECT_EQ(prepared.out, "64\n");
}

// The time limit ends the child and what it started, which holds the pipes.
TEST(ChildRunTest, AChildPastItsTimeIsKilledWithWhatItStarted) {
  const auto start = std::chrono::steady_clock::now();
  const ProgramRun run = RunChild("sh", {"-c", "echo before; sleep 60 & sleep 60; echo after"},
                                  {.limit = std::chrono::seconds(1)});
  // Thirty seconds lie between the limit of one and the sleeps of sixty: a slow machine still
  // passes, while a runner that waits for the background sleep to close the pipes does not.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
  EXPECT_TRUE(run.timedOut);
  EXPECT_EQ(run.signal, SIGKILL);
  EXPECT_EQ(run.out, "before\n");
}

}  // namespace
