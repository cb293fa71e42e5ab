// Writes that the world stops halfway, given to the real programs: a reader
// that has gone from standard output, a process killed while it writes a
// file, a program started with the write signals at their defaults.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"
#include "fault_folder.h"
#include "folder_snapshot.h"

namespace fault_test {

namespace {

const std::string kOutputGone = "File Error: Cannot write to standard output: Broken pipe.\n";

struct ClosedOutputRow {
  std::string name;
  std::string program;
  std::vector<std::string> words;
  int status;
  std::string err;
  std::vector<std::string> created;  // exactly the files the session makes
};

TEST(ClosedStandardOutput, IsAFailedCommandAndKeepGoingRunsTheRest) {
  const std::optional<ChildUser> user = UnprivilegedUser();
  if (!user) GTEST_SKIP() << "running as root without a user \"nobody\" to drop to";
  const std::vector<ClosedOutputRow> rows = {
      {"aminomap export-csv -, then a map and a file",
       AMINOMAP_BATCH_PROGRAM,
       {"--keep-going", "open-seq", "base.seq", "export-csv", "-", "save-map", "m.map",
        "export-csv", "m.csv"},
       1,
       kOutputGone,
       {"m.map", "m.txt", "m.csv"}},
      {"aminomap stops at the failed command without --keep-going",
       AMINOMAP_BATCH_PROGRAM,
       {"open-seq", "base.seq", "export-csv", "-", "save-map", "m.map"},
       1,
       kOutputGone,
       {}},
      {"aminomap names and status each fail",
       AMINOMAP_BATCH_PROGRAM,
       {"--keep-going", "open-seq", "base.seq", "names", "status", "save-map", "m.map"},
       1,
       kOutputGone + kOutputGone,
       {"m.map", "m.txt"}},
      {"coilview status and export-csv -, then a file",
       COILVIEW_BATCH_PROGRAM,
       {"--keep-going", "start", "status", "export-csv", "-", "export-csv", "c.csv"},
       1,
       kOutputGone + kOutputGone,
       {"c.csv"}},
  };
  for (const ClosedOutputRow& row : rows) {
    SCOPED_TRACE(row.name);
    FaultFolder folder;
    folder.HandTo(*user);
    const FolderSnapshot before = TakeSnapshot(folder.path());
    const ChildRun run = RunChild(row.program, row.words, *user, {{}, true, {}});
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.status, row.status);
    EXPECT_EQ(run.err, row.err);
    const FolderSnapshot after = TakeSnapshot(folder.path());
    EXPECT_EQ(SnapshotChanges(before, after, row.created), std::vector<std::string>{});
    for (const std::string& name : row.created) EXPECT_EQ(after.count(name), 1u) << name;
  }
}

// The file written after the output failed holds what a session without the
// fault writes.
TEST(ClosedStandardOutput, TheCommandsAfterItWriteWhatTheyWouldHave) {
  const std::optional<ChildUser> user = UnprivilegedUser();
  if (!user) GTEST_SKIP() << "running as root without a user \"nobody\" to drop to";
  FaultFolder folder;
  folder.HandTo(*user);
  const ChildRun clean =
      RunChild(AMINOMAP_BATCH_PROGRAM, {"open-seq", "base.seq", "export-csv", "-"}, *user);
  ASSERT_EQ(clean.status, 0) << clean.err;
  const ChildRun run =
      RunChild(AMINOMAP_BATCH_PROGRAM,
               {"--keep-going", "open-seq", "base.seq", "export-csv", "-", "export-csv", "m.csv"},
               *user, {{}, true, {}});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(folder.Read("m.csv"), clean.out);
}

struct StoppedWriteRow {
  std::string name;
  std::string program;
  std::vector<std::string> words;
};

// Killed after the bytes of a new file are written and before the file is
// named, a session leaves every file as it was and nothing beside them.
TEST(KilledWhileWriting, LeavesTheOldFilesAndNothingElse) {
  const std::optional<ChildUser> user = UnprivilegedUser();
  if (!user) GTEST_SKIP() << "running as root without a user \"nobody\" to drop to";
  if (!SystemCallFaultsAvailable()) GTEST_SKIP() << "no system-call faults on this processor";
  const std::vector<StoppedWriteRow> rows = {
      {"save-map over an old map",
       AMINOMAP_BATCH_PROGRAM,
       {"open-seq", "base.seq", "save-map", "old.map"}},
      {"save-map of a new map",
       AMINOMAP_BATCH_PROGRAM,
       {"open-seq", "base.seq", "save-map", "new.map"}},
      {"export-csv over an old file",
       AMINOMAP_BATCH_PROGRAM,
       {"open-seq", "base.seq", "export-csv", "old.csv"}},
      {"render a new picture",
       AMINOMAP_BATCH_PROGRAM,
       {"open-seq", "base.seq", "render", "new.png"}},
      {"continue over an old error.txt",
       AMINOMAP_BATCH_PROGRAM,
       {"open-seq", "base.seq", "continue"}},
      {"a name of 255 bytes",
       AMINOMAP_BATCH_PROGRAM,
       {"export-csv", std::string(251, 'n') + ".csv"}},
      {"coilview export-csv over an old file",
       COILVIEW_BATCH_PROGRAM,
       {"start", "export-csv", "old.csv"}},
  };
  for (const StoppedWriteRow& row : rows) {
    SCOPED_TRACE(row.name);
    FaultFolder folder;
    for (const char* name : {"old.map", "old.txt", "old.csv", "error.txt"})
      folder.Write(name, std::string("old bytes of ") + name);
    folder.HandTo(*user);
    const FolderSnapshot before = TakeSnapshot(folder.path());
    SystemCallFaults faults;
    faults.killAtFlush = true;
    const ChildRun run = RunChild(row.program, row.words, *user, {{}, false, faults});
    EXPECT_EQ(run.signal, SIGSYS);
    EXPECT_EQ(SnapshotChanges(before, TakeSnapshot(folder.path()), {}), std::vector<std::string>{});
  }
}

// Where no unnamed file can be made, the file being written has a short name
// of its own; a process killed while writing leaves that one, whatever the
// length of the name it was writing.
TEST(KilledWhileWriting, WithoutUnnamedFilesLeavesOneShortName) {
  const std::optional<ChildUser> user = UnprivilegedUser();
  if (!user) GTEST_SKIP() << "running as root without a user \"nobody\" to drop to";
  if (!SystemCallFaultsAvailable()) GTEST_SKIP() << "no system-call faults on this processor";
  FaultFolder folder;
  folder.Write("old.csv", "old bytes");
  folder.HandTo(*user);
  const FolderSnapshot before = TakeSnapshot(folder.path());
  SystemCallFaults faults;
  faults.killAtFlush = true;
  faults.noUnnamedFiles = true;
  const ChildRun run =
      RunChild(AMINOMAP_BATCH_PROGRAM, {"export-csv", std::string(251, 'n') + ".csv"}, *user,
               {{}, false, faults});
  EXPECT_EQ(run.signal, SIGSYS);
  const std::vector<std::string> changes = SnapshotChanges(before, TakeSnapshot(folder.path()), {});
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_TRUE(std::regex_match(changes[0], std::regex(R"(new: \.part-[0-9]+-[0-9]+)")))
      << changes[0];
}

// The signals a process ignores, from its status in /proc; nothing once it
// has ended.
std::optional<unsigned long long> IgnoredSignals(pid_t process) {
  std::ifstream status("/proc/" + std::to_string(process) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("SigIgn:", 0) == 0) return std::stoull(line.substr(7), nullptr, 16);
  return std::nullopt;
}

// A window program started as from a shell, with every signal at its
// default, comes to ignore the signals of failed writes, as the batch
// programs do (the fault table shows theirs); it is ended then.
TEST(WriteSignals, TheWindowProgramsIgnoreThem) {
  const unsigned long long wanted = (1ull << (SIGXFSZ - 1)) | (1ull << (SIGPIPE - 1));
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  for (const char* program : {AMINOMAP_PROGRAM, COILVIEW_PROGRAM}) {
    SCOPED_TRACE(program);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (const int signal : {SIGXFSZ, SIGPIPE}) ::signal(signal, SIG_DFL);
      const int null = ::open("/dev/null", O_RDWR);
      ::dup2(null, STDOUT_FILENO);
      ::dup2(null, STDERR_FILENO);
      ::execl(program, program, static_cast<char*>(nullptr));
      ::_exit(127);
    }
    // The program sets them first thing in main; the wait ends as soon as it
    // has, or when it has plainly not (a minute, or the process ended).
    std::optional<unsigned long long> ignored;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while ((ignored = IgnoredSignals(child)) && (*ignored & wanted) != wanted &&
           std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ASSERT_TRUE(ignored.has_value());
    EXPECT_EQ(*ignored & wanted, wanted);
  }
}

}  // namespace

}  // namespace fault_test
