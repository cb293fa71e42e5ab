/*
 * Runs the Continue and Restart commands on four small proteins and follows what a run shows and
 * changes. The iteration box, repaints, beeps and wait cursor are read from the scripted shell;
 * positions are compared with a replayed random generator or a reference run on copies of the
 * state. The remaining tests look at the marks drawn during placing, either on a canvas of their
 * own or through the session straight to the screen. Copies must be taken before a command runs,
 * since it advances the state and may advance the generator.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "core/sequence_file.h"
#include "platform/headless/scripted_shell.h"
#include "platform/palette.h"
#include "reference/reference_mapping.h"
#include "resources/aminomap/aminomap_resources.h"
#include "support/scratch_folder.h"
#include "ui/main_window.h"
#include "ui/mapping_run.h"
#include "ui/placing_marks.h"
#include "ui/status_lines.h"

namespace {

using platform::headless::DrawCall;
using platform::headless::ScriptedShell;

class MappingCommandTest : public ::testing::Test {
 protected:
  // The set is read straight into the state and not through the open command, so the shell's
  // counts of repaints, beeps and cursor uses are still zero when a test begins.
  MappingCommandTest() {
    shell.Attach(window);
    const std::string file =
        ">a\r\nALPHA\r\nACDEFGHIKLAAAA*\r\n>b\r\nBETA\r\nMNPQRSTVWYGGG*\r\n"
        ">c\r\nGAMMA\r\nKKKKLLLLAAAACD*\r\n>d\r\nLYSC\r\nWWWWCCCCAAAA*\r\n";
    core::ReadSequenceFile(file, state.data, 0);
    // Few enough to list each text of the iteration box.
    state.settings.iterations = 5;
  }
  test_support::ScratchFolder folder;
  ScriptedShell shell{ui::MainWindow::Spec()};
  ui::MainWindow window{shell};
  ui::AppState& state = window.state();
  ui::Session session{state, shell};
};

TEST_F(MappingCommandTest, ContinueCountsInTheBoxRepaintsOnceAndBeeps) {
  state.mapping.iterationCount = 998;
  EXPECT_EQ(window.Run(resources::aminomap::kContinue), ui::Outcome::Done);
  // Five steps from 998 give 999 to 1003, and the repaint writes 1003 once more. Counts are padded
  // to three characters, so 1000 simply takes four.
  EXPECT_EQ(shell.childTexts(120),
            (std::vector<std::string>{"999", "1000", "1001", "1002", "1003", "1003"}));
  EXPECT_EQ(shell.refreshes(), 1);  // the last text comes from that repaint
  EXPECT_EQ(shell.beeps(), 1);
  EXPECT_EQ(shell.waitCursorUses(), 1);
  EXPECT_FALSE(shell.waitCursorShown());
  EXPECT_EQ(state.mapping.iterationCount, 1003);
}

TEST_F(MappingCommandTest, RestartScattersTheSetAndTheSlotAfterItAndStartsCountingAgain) {
  state.mapping.iterationCount = 40;
  // Set to values other than the starting ones, so that the resets below can be seen.
  state.lastCentred = 3;
  state.mapping.error = 0.75L;
  core::PositionGenerator replay = state.generator;
  const core::Real6 untouched = state.data.slots[5].x;
  window.Run(resources::aminomap::kRestart);
  EXPECT_EQ(state.lastCentred, 0);
  EXPECT_EQ(state.mapping.iterationCount, 5);
  // The error from before the restart moves into previousError and is not lost.
  EXPECT_EQ(state.mapping.previousError.value(), 0.75);
  // The repaint of the scattered layout shows 0 before the run counts again.
  EXPECT_EQ(shell.childTexts(120),
            (std::vector<std::string>{"0", "  1", "  2", "  3", "  4", "  5", "5"}));
  EXPECT_EQ(shell.refreshes(), 2);
  EXPECT_EQ(shell.beeps(), 0);
  // Scattering draws x and y for each slot: the four proteins use eight values, so the ninth is x
  // of slot 4.
  for (int i = 0; i < 2 * 4; ++i) replay.Next();
  EXPECT_EQ(state.data.slots[4].x.value(), core::Real6::Round(replay.Next()));  // slot N too
  EXPECT_EQ(state.data.slots[5].x, untouched);
}

TEST_F(MappingCommandTest, ContinueWhilePlacingMovesOnlyThePlacedSequenceFromWhereItIs) {
  // Lowering the counts turns the fourth loaded protein into the one being placed.
  state.data.count = state.data.shownCount = 3;  // slot 3 holds the placed sequence
  state.data.placingMode = true;
  state.data.placedNumber = 3;
  core::DataSet expected = state.data;
  core::MappingState expectedState = state.mapping;
  core::PositionGenerator generator = state.generator;
  // The reference works on copies, with the start position left as it is. The command must then
  // agree slot by slot, for the map as well as the placed sequence.
  reference::RunMapping(expected, state.settings, expectedState, generator,
                        core::RunSlots::Placing(3, core::StartPosition::Current));

  window.Run(resources::aminomap::kContinue);
  for (int slot = 0; slot < 4; ++slot) {
    EXPECT_EQ(state.data.slots[slot].x, expected.slots[slot].x) << slot;
    EXPECT_EQ(state.data.slots[slot].y, expected.slots[slot].y) << slot;
  }
  EXPECT_EQ(state.generator.seed(), generator.seed());  // nothing was thrown to a random place
  EXPECT_EQ(state.mapping.error, expectedState.error);
}

TEST_F(MappingCommandTest, PlacingProgressDrawsTheNumberMarkerAndTexts) {
  // With shownCount at 3, the marks belong to slot 3, which holds LYSC.
  state.data.shownCount = 3;
  state.data.placedNumber = 3;
  state.data.slots[3].x = 0.5L;
  state.data.slots[3].y = 0.25L;
  // Over a picture of this state, which drew no sequence being placed.
  const std::array<ui::StatusLine, 4> lines = ui::StatusLines(state);
  // Noting the four texts as already on screen keeps the status lines from being drawn again, so
  // just the four marks are recorded.
  for (std::size_t i = 0; i < lines.size(); ++i)
    state.placedOnScreen.statusLines[i] = lines[i].text;
  platform::headless::RecordingCanvas canvas;
  ui::DrawPlacingProgressMarks(state, canvas);
  const std::vector<DrawCall>& calls = canvas.calls();
  ASSERT_EQ(calls.size(), 4u);
  // (0.5, 0.25) lies at (100 + 275, 610 - 137.5 rounded to even) = (375, 472).
  EXPECT_EQ(calls[0].kind, DrawCall::Kind::Text);
  EXPECT_EQ(calls[0].text, "3");
  EXPECT_EQ(calls[0].left, 375);
  EXPECT_EQ(calls[0].top, 472);
  EXPECT_EQ(calls[1].kind, DrawCall::Kind::Rectangle);
  EXPECT_EQ((std::array{calls[1].left, calls[1].top, calls[1].right, calls[1].bottom}),
            (std::array{371, 468, 379, 476}));
  // Progress marks are dark red, while a full repaint draws the placed sequence with kRed.
  EXPECT_EQ(calls[1].pen.paletteIndex, platform::kDarkRed);
  EXPECT_EQ(calls[1].pen.width, 4);
  EXPECT_EQ(calls[1].brush, platform::BrushSpec::White);
  EXPECT_EQ(calls[2].text, "3 - LYSC");
  EXPECT_EQ((std::array{calls[2].left, calls[2].top}), (std::array{20, 40}));
  EXPECT_EQ(calls[3].text, "0.500, 0.250 x,y coordinates");
  EXPECT_EQ((std::array{calls[3].left, calls[3].top}), (std::array{420, 40}));
  EXPECT_EQ(calls[3].pen.width, 1);  // the marker's pen was released
}

TEST_F(MappingCommandTest, PlacingRunsDrawStraightOntoTheScreen) {
  state.data.count = state.data.shownCount = 3;
  state.data.placingMode = true;
  state.data.placedNumber = 1;
  shell.RefreshView();
  ui::DrawPlacingProgress(session);
  const std::vector<DrawCall>& calls = shell.directDrawing().calls();
  // Status lines may be drawn before the marks, so the marks are counted from the end: number,
  // marker, name and coordinates.
  ASSERT_GE(calls.size(), 4u);
  EXPECT_EQ(calls[calls.size() - 4].text, "1");
  EXPECT_EQ(calls[calls.size() - 2].text.substr(0, 4), "1 - ");
}

TEST_F(MappingCommandTest, NoProgressDrawingOutsidePlacing) {
  window.Run(resources::aminomap::kContinue);
  // An ordinary run reports only through the box and the repaint; nothing goes to the screen
  // directly.
  EXPECT_TRUE(shell.directDrawing().calls().empty());
}

}  // namespace
