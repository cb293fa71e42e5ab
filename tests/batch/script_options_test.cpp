#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "batch/script_driver.h"
#include "program/progress_line.h"

namespace {

using platform::Outcome;

// A window that only counts its commands.
class PlainWindow : public platform::WindowClient {
 public:
  explicit PlainWindow(platform::Shell&) {}
  static platform::WindowSpec Spec() {
    platform::WindowSpec spec;
    spec.width = 300;
    spec.height = 200;
    return spec;
  }
  void Paint(platform::Canvas&) override {}
  void Command(int) override {}
  Outcome Run(int) {
    ++ran;
    return Outcome::Done;
  }

  std::string folder;  // what the program's option gave it
  static inline int ran = 0;
};

const batch::ScriptCommandTable<PlainWindow>& Commands() {
  static const batch::ScriptCommandTable<PlainWindow> table{
      batch::MenuCommand<PlainWindow>("one", 1),
      {"folder", "", 0,
       [](batch::ScriptContext<PlainWindow>& context, const batch::Arguments&) {
         context.out << '[' << context.window.folder << "]\n";
         return Outcome::Done;
       }},
      {"say", "TEXT", 1,
       [](batch::ScriptContext<PlainWindow>& context, const batch::Arguments& arguments) {
         context.progress.Show("saying");
         context.shell.MessageBox(arguments[0], "Said", platform::MessageButtons::Ok,
                                  platform::MessageIcon::None);
         context.progress.Show("still saying");
         return Outcome::Done;
       }},
  };
  return table;
}

const batch::BatchProgram& Program() {
  static const batch::BatchProgram program{
      "toy-batch",
      "Runs the toy's commands.",
      {{"-o", "--out", "DIR", "where things go",
        [](const std::string& value) -> std::optional<std::string> {
          if (value == "bad") return "--out \"bad\" cannot be used";
          return std::nullopt;
        }}}};
  return program;
}

struct ScriptRun {
  int status;
  std::string out;
  std::string err;
};

ScriptRun RunWords(const std::vector<std::string>& words, bool progress = false) {
  PlainWindow::ran = 0;
  std::ostringstream out, err;
  batch::SessionSetup<PlainWindow> setup;
  setup.showProgress = progress;
  setup.prepare = [](PlainWindow& window, const batch::Script& script) {
    if (const auto found = script.values.find("--out"); found != script.values.end())
      window.folder = found->second;
  };
  const int status =
      batch::RunScriptedSession(Program(), PlainWindow::Spec(), Commands(), words, out, err, setup);
  return {status, out.str(), err.str()};
}

const std::string kUsage =
    "usage: toy-batch [--decline] [--keep-going] [-o DIR] COMMAND [ARG...] [COMMAND [ARG...]]...\n"
    "commands:\n  one\n  folder\n  say TEXT\n";

TEST(ScriptOptionsTest, HelpAndVersionAnswerOnStandardOutputAndRunNothing) {
  const std::string help =
      "usage: toy-batch [--decline] [--keep-going] [-o DIR] COMMAND [ARG...] [COMMAND "
      "[ARG...]]...\n"
      "       toy-batch --help | --version\n"
      "Runs the toy's commands.\n"
      "\n"
      "options:\n"
      "  --decline     answer every question No or Cancel (without it: Yes or OK)\n"
      "  --keep-going  run the commands after one that failed (the exit status is still 1)\n"
      "  -o, --out DIR\n"
      "      where things go\n"
      "  --help        show this help and exit\n"
      "  --version     show the version and exit\n"
      "\n"
      "commands:\n  one\n  folder\n  say TEXT\n"
      "\n"
      "exit status: 0 every command ran, 1 a command failed, 2 a usage error (nothing ran).\n"
      "See toy-batch(1) for what each command does.\n";
  const std::string version = std::string("toy-batch ") + PROJECT_VERSION + "\n";
  const struct {
    std::vector<std::string> words;
    std::string out;
  } cases[] = {
      {{"--help"}, help},
      {{"--version"}, version},
      {{"--decline", "-o", "x", "--help", "one"}, help},
      {{"--keep-going", "--version", "--help"}, version},
      // Answered before the rest is looked at: a command or option that is
      // wrong after it is no usage error.
      {{"--help", "no-such-command"}, help},
      {{"--version", "-o"}, version},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.words.front());
    const ScriptRun run = RunWords(c.words);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(PlainWindow::ran, 0);
  }
}

TEST(ScriptOptionsTest, HelpAndVersionAmongTheCommandsAreUnknownCommands) {
  for (const char* word : {"--help", "--version"}) {
    const ScriptRun run = RunWords({"one", word});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "toy-batch: unknown command \"" + std::string(word) + "\"\n" + kUsage);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(PlainWindow::ran, 0);
  }
}

TEST(ScriptOptionsTest, AValueOptionInEachSpellingReachesTheWindow) {
  const struct {
    std::vector<std::string> words;
    std::string out;
  } cases[] = {
      {{"folder"}, "[]\n"},
      {{"-o", "a", "folder"}, "[a]\n"},
      {{"--out", "a b", "folder"}, "[a b]\n"},
      {{"--out=a", "folder"}, "[a]\n"},
      {{"--out=", "folder"}, "[]\n"},
      {{"-o", "a", "--decline", "--out", "b", "folder"}, "[b]\n"},  // the last one given
      {{"-o", "-o", "folder"}, "[-o]\n"},                           // a value is any word
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.out);
    const ScriptRun run = RunWords(c.words);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, "");
  }
}

TEST(ScriptOptionsTest, AValueOptionWithoutItsValueOrWithOneRefusedIsAUsageError) {
  const struct {
    std::vector<std::string> words;
    std::string message;
  } cases[] = {
      {{"-o"}, "toy-batch: -o needs DIR\n"},
      {{"one", "-o", "x"}, "toy-batch: unknown command \"-o\"\n"},  // options come first
      {{"--out"}, "toy-batch: --out needs DIR\n"},
      {{"-o=x", "one"}, "toy-batch: -o needs DIR\n"},
      {{"-o", "bad", "one"}, "toy-batch: --out \"bad\" cannot be used\n"},
      {{"--out=bad", "one"}, "toy-batch: --out \"bad\" cannot be used\n"},
      {{"--outer", "x", "one"}, "toy-batch: unknown command \"--outer\"\n"},
      {{"-o", "x"}, "toy-batch: no command given\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const ScriptRun run = RunWords(c.words);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, c.message + kUsage);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(PlainWindow::ran, 0);
  }
}

// The progress line is rewritten in place, erased before a message and at the
// end of its command, and never there without a terminal.
TEST(ScriptOptionsTest, TheProgressLineGivesWayToMessagesAndEndsWithItsCommand) {
  ScriptRun run = RunWords({"say", "hello", "one"}, true);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err,
            "\rsaying\r      \rSaid: hello\n"
            "\rstill saying\r            \r");

  run = RunWords({"say", "hello", "one"}, false);
  EXPECT_EQ(run.err, "Said: hello\n");
}

TEST(ProgressLineTest,
     ShortTextsCoverLongOnesTheLineIsRewrittenAtMostTenTimesASecondAndALogKeepsEveryReport) {
  std::ostringstream err;
  {
    program::ProgressLine line(err, program::ProgressLine::Mode::Rewritten);
    line.Show("iteration 10");
    line.Show("iteration 11");  // too soon after the first: not shown
    EXPECT_EQ(err.str(), "\riteration 10");
    line.Clear();
    line.Show("iteration 12");  // the first after a clear is shown at once
    EXPECT_EQ(err.str(), "\riteration 10\r            \r\riteration 12");
    err.str("");
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    line.Show("it 13");  // blanks cover the rest of the longer text
    EXPECT_EQ(err.str(), "\rit 13       ");
  }  // what is left is erased
  EXPECT_EQ(err.str(), "\rit 13       \r            \r");

  std::ostringstream quiet;
  {
    program::ProgressLine line(quiet, program::ProgressLine::Mode::Off);
    line.Show("iteration 1");
    line.Clear();
  }
  EXPECT_EQ(quiet.str(), "");

  // A log keeps every report, each on a line of its own, however soon.
  std::ostringstream log;
  {
    program::ProgressLine line(log, program::ProgressLine::Mode::Lines);
    line.Show("iteration 1");
    line.Show("iteration 2");
    line.Clear();
  }
  EXPECT_EQ(log.str(), "iteration 1\niteration 2\n");
}

}  // namespace
