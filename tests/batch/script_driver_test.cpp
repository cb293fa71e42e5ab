#include "batch/script_driver.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/command_table.h"
#include "render/gui_session.h"

namespace {

using platform::Outcome;

// A window of another program: it counts the commands it ran.
class CountingWindow : public platform::WindowClient {
 public:
  explicit CountingWindow(platform::Shell& shell) : shell_(shell) {}
  static platform::WindowSpec Spec() {
    platform::WindowSpec spec;
    spec.width = 300;
    spec.height = 200;
    spec.scrollRangeH = 7;
    spec.scrollRangeV = 9;
    return spec;
  }
  void Paint(platform::Canvas&) override {}
  void Command(int) override {}
  Outcome Run(int id) {
    ran.push_back(id);
    if (id == kFailing) {
      shell_.MessageBox("no", "Caption", platform::MessageButtons::Ok,
                        platform::MessageIcon::Error);
      return Outcome::Failed;
    }
    return Outcome::Done;
  }

  static constexpr int kFailing = 9;
  static inline std::vector<int> ran;

 private:
  platform::Shell& shell_;
};

const batch::ScriptCommandTable<CountingWindow>& Commands() {
  static const batch::ScriptCommandTable<CountingWindow> table{
      batch::MenuCommand<CountingWindow>("one", 1),
      batch::MenuCommand<CountingWindow>("fail", CountingWindow::kFailing),
      {"size", "", 0,
       [](batch::ScriptContext<CountingWindow>& context, const batch::Arguments&) {
         context.shell.ScrollTo(100, -3);
         const platform::ScrollPosition scroll = context.shell.Scroll();
         const platform::ClientSize size = context.shell.Client();
         context.out << size.width << 'x' << size.height << ' ' << scroll.h << ',' << scroll.v
                     << '\n';
         return Outcome::Done;
       }},
      {"pick", "A|B", 1,
       [](batch::ScriptContext<CountingWindow>& context, const batch::Arguments& arguments) {
         context.out << arguments[0] << '\n';
         return Outcome::Done;
       },
       [](const batch::Arguments& arguments) -> std::optional<std::string> {
         if (arguments[0] == "A" || arguments[0] == "B") return std::nullopt;
         return "pick needs A or B";
       }},
  };
  return table;
}

struct ScriptRun {
  int status;
  std::string out;
  std::string err;
};

ScriptRun RunWords(const std::vector<std::string>& words) {
  CountingWindow::ran.clear();
  std::ostringstream out, err;
  const int status =
      batch::RunScriptedSession({"toy-batch"}, CountingWindow::Spec(), Commands(), words, out, err);
  return {status, out.str(), err.str()};
}

TEST(ScriptDriverTest, UsageErrorsNameTheProgramAndRunNothing) {
  const std::string usage =
      "usage: toy-batch [--decline] [--keep-going] COMMAND [ARG...] [COMMAND [ARG...]]...\n"
      "commands:\n  one\n  fail\n  size\n  pick A|B\n";
  const struct {
    std::vector<std::string> words;
    std::string message;
  } cases[] = {
      {{}, "toy-batch: no command given\n"},
      {{"--keep-going"}, "toy-batch: no command given\n"},
      {{"one", "two"}, "toy-batch: unknown command \"two\"\n"},
      {{"one", "pick"}, "toy-batch: pick needs A|B\n"},
      {{"one", "pick", "C"}, "toy-batch: pick needs A or B\n"},
  };
  for (const auto& c : cases) {
    const ScriptRun run = RunWords(c.words);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, c.message + usage);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(CountingWindow::ran.empty());
  }
}

TEST(ScriptDriverTest, AFailureStopsTheScriptUnlessKeepGoing) {
  ScriptRun run = RunWords({"one", "fail", "one"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(CountingWindow::ran, (std::vector<int>{1, 9}));
  EXPECT_EQ(run.err, "Caption: no\n");

  run = RunWords({"--keep-going", "one", "fail", "pick", "B", "one"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(CountingWindow::ran, (std::vector<int>{1, 9, 1}));
  EXPECT_EQ(run.out, "B\n");

  run = RunWords({"one", "pick", "A"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "A\n");
}

TEST(ScriptDriverTest, TheShellHasTheWindowsClientAreaAndScrollRanges) {
  const ScriptRun run = RunWords({"size"});
  EXPECT_EQ(run.status, 0);
  // The toy window's 300 x 200 less the scroll bars, as the window lays them out.
  const platform::ClientSize client =
      render::DefaultClientSize("toy-batch", CountingWindow::Spec());
  EXPECT_LT(client.width, 300);
  EXPECT_LT(client.height, 200);
  EXPECT_EQ(300 - client.width, 200 - client.height);  // no menu: only the two bars
  EXPECT_EQ(run.out, std::to_string(client.width) + "x" + std::to_string(client.height) + " 7,0\n");
}

}  // namespace
