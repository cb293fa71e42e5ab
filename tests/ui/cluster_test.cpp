#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/distances.h"
#include "core/numeric.h"
#include "platform/headless/scripted_shell.h"
#include "platform/palette.h"
#include "resources/aminomap/aminomap_dialogs.h"
#include "resources/aminomap/aminomap_resources.h"
#include "ui/main_window.h"
#include "ui/protein_classes.h"

namespace {

using platform::headless::DrawCall;
using platform::headless::ScriptedShell;

// A user who opens a dialog and cancels it.
class CancellingShell : public ScriptedShell {
 public:
  CancellingShell() : ScriptedShell(ui::MainWindow::Spec()) {}
  platform::DialogResult RunDialog(const resources::DialogTemplate& dialog,
                                   platform::DialogValues& values) override {
    shown.push_back(values);
    dialogName = dialog.name;
    return platform::DialogResult::Cancel;
  }
  std::vector<platform::DialogValues> shown;
  std::string dialogName;
};

constexpr int kCheck = resources::aminomap::kPaintClusterCheckId;
constexpr int kFirstButton = resources::aminomap::kFirstClassButtonId;

class ClusterTest : public ::testing::Test {
 protected:
  ClusterTest() { shell.Attach(window); }

  void Load(int n) { state.data.count = state.data.shownCount = static_cast<std::int16_t>(n); }

  // The dialog confirmed with the check box and one class button set.
  void Confirm(bool show, int choice) {
    shell.QueueDialog([show, choice](platform::DialogValues& values) {
      values.checks[kCheck] = show;
      for (int k = 0; k < 4; ++k) values.checks[kFirstButton + k] = k + 1 == choice;
    });
    EXPECT_EQ(window.Run(resources::aminomap::kPaintCluster), ui::Outcome::Done);
  }

  ScriptedShell shell{ui::MainWindow::Spec()};
  ui::MainWindow window{shell};
  ui::AppState& state = window.state();
};

// The median as a person would work it out: every distance of a pair inside
// one run as its nine-decimal text, all texts sorted, the one at n / 2.
struct Median {
  std::size_t pairs = 0;
  core::Real6 value;
};

Median ExpectedMedian(const core::DataSet& data, const std::vector<ui::SlotRange>& ranges) {
  std::vector<std::string> texts;
  for (const ui::SlotRange& range : ranges)
    for (int a = range.from; a <= range.to; ++a)
      for (int b = a + 1; b <= range.to; ++b)
        texts.push_back(core::FormatFixed(core::MapDistance(data, a, b), 2, 9));
  std::sort(texts.begin(), texts.end());
  return {texts.size(), *core::ParseDecimal(texts[texts.size() / 2])};
}

TEST_F(ClusterTest, FirstUseOffersNoPaintingAndTheAlphaClass) {
  Load(64);
  platform::DialogValues offered;
  shell.QueueDialog([&offered](platform::DialogValues& values) { offered = values; });
  window.Run(resources::aminomap::kPaintCluster);
  EXPECT_EQ(shell.dialogsShown(), std::vector<std::string>{"Dialog_4"});
  EXPECT_FALSE(offered.checks.at(kCheck));
  EXPECT_TRUE(offered.checks.at(412));
  EXPECT_FALSE(offered.checks.at(413));
  EXPECT_FALSE(offered.checks.at(414));
  EXPECT_FALSE(offered.checks.at(415));
  // OK as offered: class 1 with its ranges, display still off.
  EXPECT_EQ(state.cluster.choice, 1);
  EXPECT_EQ(state.cluster.range1.from, 0);
  EXPECT_EQ(state.cluster.range1.to, 18);
  EXPECT_FALSE(state.cluster.range2.has_value());
  EXPECT_FALSE(state.cluster.shown);
  EXPECT_EQ(shell.beeps(), 1);
  EXPECT_EQ(shell.refreshes(), 1);
}

TEST_F(ClusterTest, TheDialogShowsWhatWasLastConfirmed) {
  Load(64);
  Confirm(true, 3);
  platform::DialogValues offered;
  shell.QueueDialog([&offered](platform::DialogValues& values) { offered = values; });
  window.Run(resources::aminomap::kPaintCluster);
  EXPECT_TRUE(offered.checks.at(kCheck));
  EXPECT_FALSE(offered.checks.at(412));
  EXPECT_TRUE(offered.checks.at(414));
}

TEST(ClusterCancel, CancelChangesNothing) {
  CancellingShell shell;
  ui::MainWindow window{shell};
  shell.Attach(window);
  ui::AppState& state = window.state();
  state.clusterDialog.paintCluster = true;
  state.clusterDialog.classButtons = {false, true, false, false};
  state.cluster.choice = 2;
  state.cluster.range1 = {19, 33};
  EXPECT_EQ(window.Run(resources::aminomap::kPaintCluster), ui::Outcome::Done);
  ASSERT_EQ(shell.shown.size(), 1u);
  EXPECT_EQ(shell.dialogName, "Dialog_4");
  EXPECT_TRUE(shell.shown[0].checks.at(kCheck));
  EXPECT_TRUE(shell.shown[0].checks.at(413));
  EXPECT_TRUE(state.clusterDialog.paintCluster);
  EXPECT_EQ(state.clusterDialog.classButtons, (std::array<bool, 4>{false, true, false, false}));
  EXPECT_FALSE(state.cluster.shown);
  EXPECT_EQ(state.cluster.choice, 2);
  EXPECT_EQ(state.cluster.range1.from, 19);
  EXPECT_EQ(shell.beeps(), 0);
  EXPECT_EQ(shell.refreshes(), 0);
}

struct RangeCase {
  int n;
  int choice;
  ui::SlotRange range1;
  std::optional<ui::SlotRange> range2;
};

TEST_F(ClusterTest, RangesByCountAndClass) {
  const RangeCase cases[] = {
      {64, 1, {0, 18}, std::nullopt},   {64, 2, {19, 33}, std::nullopt},
      {64, 3, {34, 47}, std::nullopt},  {64, 4, {48, 63}, std::nullopt},
      {202, 1, {0, 18}, {{64, 95}}},    {202, 2, {19, 33}, {{96, 127}}},
      {202, 3, {34, 47}, {{128, 159}}}, {202, 4, {48, 63}, {{160, 201}}},
      {0, 1, {0, 29}, {{129, 137}}},    {200, 2, {30, 59}, {{138, 159}}},
      {63, 3, {60, 89}, {{160, 183}}},  {240, 4, {90, 119}, {{184, 192}}},
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "N = " << c.n << ", class " << c.choice);
    Load(c.n);
    Confirm(true, c.choice);
    EXPECT_EQ(state.cluster.choice, c.choice);
    EXPECT_EQ(state.cluster.range1.from, c.range1.from);
    EXPECT_EQ(state.cluster.range1.to, c.range1.to);
    ASSERT_EQ(state.cluster.range2.has_value(), c.range2.has_value());
    if (c.range2) {
      EXPECT_EQ(state.cluster.range2->from, c.range2->from);
      EXPECT_EQ(state.cluster.range2->to, c.range2->to);
    }
    EXPECT_TRUE(state.cluster.shown);
  }
}

TEST_F(ClusterTest, RangesStayAsConfirmedWhileTheColoursFollowTheCount) {
  Load(64);
  Confirm(true, 2);
  Load(202);
  shell.RefreshView();
  EXPECT_EQ(state.cluster.range1.from, 19);
  EXPECT_EQ(state.cluster.range1.to, 33);
  EXPECT_FALSE(state.cluster.range2.has_value());
  EXPECT_EQ(ui::MarkerColour(100, 202), platform::kMagenta);
  EXPECT_EQ(ui::MarkerColour(100, 64 + 1), platform::kGreen);
}

TEST_F(ClusterTest, MedianOfClassOneAmongSixtyFour) {
  Load(64);
  Confirm(true, 1);
  const Median expected = ExpectedMedian(state.data, {{0, 18}});
  EXPECT_EQ(expected.pairs, 171u);
  EXPECT_EQ(state.cluster.median, expected.value);
  EXPECT_TRUE(state.cluster.shown);
}

TEST_F(ClusterTest, MedianOfClassFourAmongTwoHundredTwoInByteOrder) {
  Load(202);
  // Spread the second run so that many distances reach 10 and more: their
  // texts are longer and sort among the small ones by their first digit.
  for (int slot = 160; slot <= 201; ++slot) {
    state.data.slots[slot].x = (slot % 7) * 4.5L;
    state.data.slots[slot].y = (slot % 5) * 3.25L;
  }
  Confirm(true, 4);
  const Median expected = ExpectedMedian(state.data, {{48, 63}, {160, 201}});
  EXPECT_EQ(expected.pairs, 981u);
  EXPECT_EQ(state.cluster.median, expected.value);

  // Sorted by value instead, the middle would be another distance.
  std::vector<long double> distances;
  for (const auto& [from, to] : {std::pair{48, 63}, std::pair{160, 201}})
    for (int a = from; a <= to; ++a)
      for (int b = a + 1; b <= to; ++b) distances.push_back(core::MapDistance(state.data, a, b));
  std::sort(distances.begin(), distances.end());
  EXPECT_NE(core::FormatFixed(distances[490], 2, 9), core::FormatFixed(state.cluster.median, 2, 9));
}

TEST_F(ClusterTest, MembersAtOnePlaceGiveTheFloorRoundedToNineDecimals) {
  Load(64);
  for (int slot = 34; slot <= 47; ++slot) {
    state.data.slots[slot].x = 0.3L;
    state.data.slots[slot].y = 0.7L;
  }
  Confirm(true, 3);
  EXPECT_EQ(state.cluster.median, core::Real6(0.00001L));
}

TEST_F(ClusterTest, TextAndDiscsLieUnderTheMarkers) {
  Load(64);
  for (int slot = 0; slot <= 18; ++slot) {
    state.data.slots[slot].x = 0.5L;
    state.data.slots[slot].y = 0.5L;
  }
  state.data.slots[18].x = 0.5L + 0.2L;  // one member apart: 18 distances of 0.2 among 171
  Confirm(true, 1);
  const std::vector<DrawCall>& calls = shell.lastPaint().calls();
  ASSERT_GT(calls.size(), 6u + 1 + 19);
  EXPECT_EQ(calls[6].kind, DrawCall::Kind::Text);
  EXPECT_EQ(calls[6].left, 20);
  EXPECT_EQ(calls[6].top, 40);
  EXPECT_EQ(calls[6].text, core::FormatSci(state.cluster.median, 23) + " - Cluster");
  // The median is the floor 0.00001: each disc is about 0.0055 pixels wide.
  EXPECT_EQ(state.cluster.median, core::Real6(0.00001L));
  for (int member = 0; member < 19; ++member) {
    const DrawCall& disc = calls[7 + static_cast<std::size_t>(member)];
    SCOPED_TRACE(member);
    EXPECT_EQ(disc.kind, DrawCall::Kind::Ellipse);
    EXPECT_EQ(disc.pen.style, platform::PenSpec::Style::Null);
    EXPECT_EQ(disc.brush, platform::BrushSpec::LightGrey);
    EXPECT_EQ(disc.left, member == 18 ? 485 : 375);
    EXPECT_EQ(disc.right, disc.left);
    EXPECT_EQ(disc.top, 335);
  }
  const DrawCall& firstLabel = calls[7 + 19];
  EXPECT_EQ(firstLabel.text, "1");
  EXPECT_EQ(firstLabel.pen.style, platform::PenSpec::Style::Solid);
  EXPECT_EQ(calls[7 + 19 + 1].brush, platform::BrushSpec::White);
}

TEST_F(ClusterTest, DiscDiameterIsTheMedianOnTheCanvas) {
  Load(64);
  // Class 2 on a line 0.1 apart: of its 105 distances the 53rd smallest is 0.5.
  for (int slot = 19; slot <= 33; ++slot) {
    state.data.slots[slot].x = 0.1L * (slot - 19);
    state.data.slots[slot].y = 0.5L;
  }
  Confirm(true, 2);
  EXPECT_EQ(state.cluster.median, ExpectedMedian(state.data, {{19, 33}}).value);
  EXPECT_EQ(state.cluster.median.value(), 0.5);
  std::vector<DrawCall> discs;
  for (const DrawCall& call : shell.lastPaint().calls())
    if (call.kind == DrawCall::Kind::Ellipse) discs.push_back(call);
  ASSERT_EQ(discs.size(), 15u);
  // Slot 19 at (0, 0.5): corners at x -0.25 and 0.25, y 0.25 and 0.75; the
  // products -137.5, 137.5 and 412.5 round to even.
  EXPECT_EQ(discs[0].left, 100 - 138);
  EXPECT_EQ(discs[0].top, 610 - 138);
  EXPECT_EQ(discs[0].right, 100 + 138);
  EXPECT_EQ(discs[0].bottom, 610 - 412);
}

TEST_F(ClusterTest, MembersFarAwayGetNoDiscButTheRestDo) {
  Load(64);
  state.data.slots[20].x = 1e9L;
  Confirm(true, 2);
  int discs = 0;
  for (const DrawCall& call : shell.lastPaint().calls())
    discs += call.kind == DrawCall::Kind::Ellipse ? 1 : 0;
  EXPECT_EQ(discs, 14);
}

TEST_F(ClusterTest, UntickingRemovesTheDisplayAndKeepsTheClass) {
  Load(64);
  Confirm(true, 4);
  Confirm(false, 4);
  EXPECT_FALSE(state.cluster.shown);
  EXPECT_EQ(state.cluster.choice, 4);
  for (const DrawCall& call : shell.lastPaint().calls()) {
    EXPECT_NE(call.kind, DrawCall::Kind::Ellipse);
    EXPECT_EQ(call.text.find("Cluster"), std::string::npos);
  }
  EXPECT_EQ(shell.beeps(), 2);
}

TEST_F(ClusterTest, MedianFollowsTheLayoutOnEveryRepaint) {
  Load(64);
  Confirm(true, 1);
  const core::Real6 before = state.cluster.median;
  for (int slot = 0; slot <= 18; ++slot) state.data.slots[slot].x = state.data.slots[slot].x * 2.0L;
  shell.RefreshView();
  EXPECT_NE(state.cluster.median, before);
  EXPECT_EQ(state.cluster.median, ExpectedMedian(state.data, {{0, 18}}).value);
}

}  // namespace
