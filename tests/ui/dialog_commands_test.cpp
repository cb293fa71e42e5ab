#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/distances.h"
#include "core/numeric.h"
#include "platform/headless/scripted_shell.h"
#include "resources/aminomap/aminomap_dialogs.h"
#include "resources/aminomap/aminomap_resources.h"
#include "scripted_window.h"
#include "ui/centre_projection.h"
#include "ui/main_window.h"
#include "ui/protein_names.h"

namespace {

using platform::DialogValues;
using platform::headless::ScriptedShell;
using resources::aminomap::kCentreEditId;
using resources::aminomap::kIterationsEditId;
using resources::aminomap::kLearningFactorEditId;

const double kStartFactor = core::Real6(0.3L).value();

// A user who opens a dialog, types into it and cancels.
class CancellingShell : public ScriptedShell {
 public:
  CancellingShell() : ScriptedShell(ui::MainWindow::Spec()) {}
  platform::DialogResult RunDialog(const resources::DialogTemplate& dialog,
                                   DialogValues& values) override {
    shown.emplace_back(dialog.name);
    for (auto& [id, text] : values.texts) text = "1";
    values.listSelection = 3;
    return platform::DialogResult::Cancel;
  }
  std::vector<std::string> shown;
};

class DialogCommandTest : public ui_test::ScriptedWindowTest {
 protected:
  // What the next dialog opens with.
  DialogValues Opened(int command) {
    DialogValues opened;
    shell.QueueDialog([&opened](DialogValues& values) { opened = values; });
    window.Run(command);
    return opened;
  }

  void Load(int n) {
    state.data.count = state.data.shownCount = static_cast<std::int16_t>(n);
    for (int i = 0; i < n; ++i) {
      state.data.slots[i].name = "P" + std::to_string(i);
      state.data.slots[i].composition[core::kResidueCountIndex] = 100 + i;
    }
  }
};

TEST_F(DialogCommandTest, SettingsProposesTheSettingsCutToFiveCharacters) {
  struct Case {
    core::Extended factor;
    std::int16_t iterations;
    std::string factorText;
    std::string iterationsText;
  };
  const std::vector<Case> cases{{0.3L, 50, "0.300", "50"},
                                {123.45L, 999, "123.4", "999"},
                                {-12.5L, 0, "-12.5", "0"},
                                {0.0005L, 7, "0.000", "7"}};  // stored just below the half
  for (const Case& c : cases) {
    state.settings.learningFactor = c.factor;
    state.settings.iterations = c.iterations;
    const DialogValues opened = Opened(resources::aminomap::kSettings);
    EXPECT_EQ(opened.texts.at(kIterationsEditId), c.iterationsText);
    EXPECT_EQ(opened.texts.at(kLearningFactorEditId), c.factorText);
  }
  EXPECT_EQ(shell.dialogsShown().front(), "Dialog_2");
  EXPECT_EQ(shell.refreshes(), 0);
}

TEST_F(DialogCommandTest, SettingsTakesWhatIsTypedAsTheDialogReadsIt) {
  struct Case {
    std::string iterations;
    std::string factor;
    std::int16_t iterationsAfter;
    double factorAfter;
  };
  const std::vector<Case> cases{
      {"+12", "abc", 12, kStartFactor},  // an unreadable factor keeps the old one
      {"0", "1e-1", 0, core::Real6(0.1L).value()},
      {"-5", "-0.5", 5, -0.5},             // "-" cannot be typed into the iterations
      {"999", "9e99", 999, kStartFactor},  // too large to store: the old factor stays
      {"7", "1e-99", 7, 0.0},              // too small to store: 0
      {"8", " .5", 8, 0.5},
      {"9", "5.", 9, 5.0},
      {"10", "0.25x", 10, kStartFactor},
  };
  for (const Case& c : cases) {
    state.settings = {};
    shell.QueueTyping({{kIterationsEditId, c.iterations}, {kLearningFactorEditId, c.factor}});
    EXPECT_EQ(window.Run(resources::aminomap::kSettings), ui::Outcome::Done);
    EXPECT_FALSE(shell.TakeRefusal());
    EXPECT_EQ(state.settings.iterations, c.iterationsAfter) << c.iterations;
    EXPECT_EQ(state.settings.learningFactor.value(), c.factorAfter) << c.factor;
  }
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(shell.refreshes(), 0);
}

TEST_F(DialogCommandTest, SettingsRefusesIterationsOutOfRangeAndChangesNothing) {
  for (const std::string iterations : {"1000", "", "+"}) {
    shell.QueueTyping({{kIterationsEditId, iterations}, {kLearningFactorEditId, "0.9"}});
    window.Run(resources::aminomap::kSettings);
    EXPECT_TRUE(shell.TakeRefusal());
    EXPECT_EQ(state.settings.iterations, 50);
    EXPECT_EQ(state.settings.learningFactor.value(), kStartFactor);
  }
  EXPECT_EQ(messages,
            std::vector<std::string>(3, "Validator: Value is not in the range 0 to 999."));
}

TEST(DialogCancelTest, CancelChangesNothingAndRepaintsNothing) {
  CancellingShell shell;
  ui::MainWindow window{shell};
  shell.Attach(window);
  ui::AppState& state = window.state();
  state.data.count = 2;
  state.lastCentred = 2;
  state.namesSelection = 1;
  const core::Real6 x = state.data.slots[0].x;
  for (const int command : {resources::aminomap::kSettings, resources::aminomap::kCentre,
                            resources::aminomap::kProteinNames})
    window.Run(command);
  EXPECT_EQ(shell.shown, (std::vector<std::string>{"Dialog_2", "Dialog_3", "Dialog_1"}));
  EXPECT_EQ(state.settings.iterations, 50);
  EXPECT_EQ(state.settings.learningFactor.value(), kStartFactor);
  EXPECT_EQ(state.lastCentred, 2);
  EXPECT_EQ(state.namesSelection, 1);
  EXPECT_EQ(state.data.slots[0].x, x);
  EXPECT_EQ(shell.refreshes(), 0);
}

TEST_F(DialogCommandTest, NameLinesCutTheNameAtEighteenCharacters) {
  struct Case {
    std::string name;
    core::Extended residues;
    core::Extended x, y;
    std::string line;
  };
  const std::vector<Case> cases{
      {"ABCDEF", 123, 0.412L, 0.53L, "  1 - 123AA, ABCDE,    0.412,  0.530"},
      {"AB", 7, 0.5L, 0.5L, "  1 -   7AA, AB,    0.500,  0.500"},
      {"ABCDEF", 1234, -0.1L, 1.25L, "  1 - 1234AA, ABCD,    -0.100,  1.250"},
      {"ABCDEF", 123456, 0.0L, 0.0L, "  1 - 123456AA, AB,    0.000,  0.000"},
      {"ABCDEF", 12345678, 0.0L, 0.0L, "  1 - 12345678AA, ,    0.000,  0.000"},
      {"", 12.5L, 0.0005L, 0.0L, "  1 -  13AA, ,    0.000,  0.000"},
  };
  for (const Case& c : cases) {
    core::ProteinEntry& slot = state.data.slots[0];
    slot.name = c.name;
    slot.composition[core::kResidueCountIndex] = c.residues;
    slot.x = c.x;
    slot.y = c.y;
    EXPECT_EQ(ui::NameLine(state.data, 0), c.line);
  }
}

TEST_F(DialogCommandTest, ProteinNamesListsEveryProteinInNumberOrderEachTimeAfresh) {
  Load(240);
  DialogValues opened = Opened(resources::aminomap::kProteinNames);
  ASSERT_EQ(opened.listLines.size(), 240u);
  EXPECT_EQ(opened.listLines.front().substr(0, 13), "  1 - 100AA, ");
  EXPECT_EQ(opened.listLines[9].substr(0, 6), " 10 - ");
  EXPECT_EQ(opened.listLines.back().substr(0, 12), "240 - 339AA,");
  for (int i = 0; i < 240; ++i) EXPECT_EQ(opened.listLines[i], ui::NameLine(state.data, i));
  EXPECT_EQ(opened.listSelection, 0);
  EXPECT_EQ(shell.dialogsShown(), std::vector<std::string>{"Dialog_1"});

  // The list is the data set of this moment: fewer proteins, fewer lines.
  Load(3);
  state.data.slots[1].name = "NEW";
  opened = Opened(resources::aminomap::kProteinNames);
  EXPECT_EQ(opened.listLines,
            (std::vector<std::string>(state.lineList.begin(), state.lineList.end())));
  ASSERT_EQ(opened.listLines.size(), 3u);
  EXPECT_EQ(opened.listLines[1].substr(13, 5), "NEW, ");

  Load(0);
  EXPECT_TRUE(Opened(resources::aminomap::kProteinNames).listLines.empty());
  EXPECT_TRUE(state.lineList.empty());
  EXPECT_EQ(shell.refreshes(), 0);
}

TEST_F(DialogCommandTest, ProteinNamesRemembersTheSelectionOfTheLastOk) {
  Load(10);
  shell.QueueDialog([](DialogValues& values) { values.listSelection = 6; });
  window.Run(resources::aminomap::kProteinNames);
  EXPECT_EQ(state.namesSelection, 6);
  EXPECT_EQ(Opened(resources::aminomap::kProteinNames).listSelection, 6);
}

// Every distance between slots 0..239, as the map measures them.
std::vector<double> Distances(const core::DataSet& data) {
  std::vector<double> distances;
  for (int a = 0; a < core::kMaxProteins; ++a)
    for (int b = a + 1; b < core::kMaxProteins; ++b)
      distances.push_back(core::MapDistance(data, a, b).value());
  return distances;
}

TEST_F(DialogCommandTest, CentringMovesTheLayoutAndKeepsEveryDistance) {
  Load(20);
  state.mapping.error = 0.125L;
  state.data.projectedPoints[0] = {0.25L, 0.75L};
  const std::vector<double> before = Distances(state.data);
  const core::ProteinEntry last = state.data.slots[core::kMaxProteins];
  for (int round = 0; round < 2; ++round) {
    shell.QueueTyping({{kCentreEditId, "3"}});
    EXPECT_EQ(window.Run(resources::aminomap::kCentre), ui::Outcome::Done);
    EXPECT_EQ(state.data.slots[2].x.value(), 0.5);
    EXPECT_EQ(state.data.slots[2].y.value(), 0.5);
    EXPECT_EQ(Distances(state.data), before);
  }
  EXPECT_EQ(state.lastCentred, 3);
  EXPECT_EQ(state.data.slots[core::kMaxProteins].x, last.x);
  EXPECT_EQ(state.data.slots[core::kMaxProteins].y, last.y);
  EXPECT_EQ(state.data.projectedPoints[0].x.value(), 0.25);
  EXPECT_EQ(state.data.projectedPoints[0].y.value(), 0.75);
  EXPECT_EQ(state.mapping.error.value(), 0.125);
  EXPECT_EQ(shell.refreshes(), 2);
  EXPECT_EQ(Opened(resources::aminomap::kCentre).texts.at(kCentreEditId), "3");
}

TEST_F(DialogCommandTest, CentringKeepsTheOffsetsInExtendedPrecision) {
  Load(2);
  state.data.slots[0].x = 0.1L;
  state.data.slots[0].y = 0.7L;
  state.data.slots[1].x = 0.3L;
  state.data.slots[1].y = 0.9L;
  ui::CentreOn(state.data, 2);
  const core::Extended dx = core::Real6(0.3L) - 0.5L;
  const core::Extended dy = core::Real6(0.9L) - 0.5L;
  EXPECT_EQ(state.data.slots[0].x, core::Real6(core::Real6(0.1L) - dx));
  EXPECT_EQ(state.data.slots[0].y, core::Real6(core::Real6(0.7L) - dy));
  EXPECT_EQ(state.data.slots[1].x.value(), 0.5);
}

TEST_F(DialogCommandTest, CentringOnZeroMovesNothingButRepaints) {
  Load(5);
  const core::DataSet before = state.data;
  shell.QueueTyping({{kCentreEditId, "0"}});
  window.Run(resources::aminomap::kCentre);
  EXPECT_EQ(state.lastCentred, 0);
  for (int i = 0; i < core::kSlotCount; ++i) EXPECT_EQ(state.data.slots[i].x, before.slots[i].x);
  EXPECT_EQ(shell.refreshes(), 1);
  EXPECT_TRUE(messages.empty());
}

TEST_F(DialogCommandTest, CentringAcceptsOnlyNumbersUpToTheCount) {
  const DialogValues opened = Opened(resources::aminomap::kCentre);
  EXPECT_EQ(opened.texts.at(kCentreEditId), "0");
  EXPECT_EQ(shell.dialogsShown(), std::vector<std::string>{"Dialog_3"});
  EXPECT_EQ(shell.refreshes(), 1);

  const std::vector<std::pair<int, std::string>> refused{{0, "1"}, {5, "6"}, {5, ""}, {5, "1234"}};
  for (const auto& [count, typed] : refused) {
    Load(count);
    shell.QueueTyping({{kCentreEditId, typed}});
    window.Run(resources::aminomap::kCentre);
    EXPECT_TRUE(shell.TakeRefusal()) << typed;
    EXPECT_EQ(messages.back(),
              "Validator: Value is not in the range 0 to " + std::to_string(count) + ".");
  }
  EXPECT_EQ(state.lastCentred, 0);
  EXPECT_EQ(shell.refreshes(), 1);
  shell.QueueTyping({{kCentreEditId, "+5"}});
  window.Run(resources::aminomap::kCentre);
  EXPECT_EQ(state.lastCentred, 5);
}

TEST_F(DialogCommandTest, RestartForgetsTheCentredProteinAndNewKeepsIt) {
  Load(4);
  state.settings.iterations = 0;
  state.lastCentred = 4;
  window.Run(resources::aminomap::kNew);
  EXPECT_EQ(state.lastCentred, 4);
  Load(4);
  window.Run(resources::aminomap::kRestart);
  EXPECT_EQ(state.lastCentred, 0);
}

}  // namespace
