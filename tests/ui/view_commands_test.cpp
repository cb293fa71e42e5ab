/*
 * Drives the view commands through a main window joined to a scripted shell, and reads the results
 * from the window's state and the shell's counters. The later tests need no window: they pass
 * points straight to CanvasX and CanvasY, which scale, round and offset them, and probe the edges
 * of FitsDrawingRange.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/headless/scripted_shell.h"
#include "resources/aminomap/aminomap_resources.h"
#include "support/float_traps.h"
#include "ui/main_window.h"
#include "ui/view_state.h"

namespace {

using platform::headless::ScriptedShell;

class ViewCommandTest : public ::testing::Test {
 protected:
  // The body runs after the member initialisers, so shell and window both exist when they are
  // joined.
  ViewCommandTest() { shell.Attach(window); }

  // Declaration order matters: window is built on shell, and state refers into window.
  ScriptedShell shell{ui::MainWindow::Spec()};
  ui::MainWindow window{shell};
  ui::AppState& state = window.state();
};

// Zoom is a toggle: the second run must restore origin 610, scale 550 and scroll 0. Each run adds
// one invalidation and no refresh, two requests the shell counts apart, and leaves the slot
// positions alone.
TEST_F(ViewCommandTest, ZoomSwitchesViewAndScrollWithoutRepainting) {
  state.data.slots[5].x = 0.25L;
  window.Run(resources::aminomap::kZoom);
  EXPECT_TRUE(state.view.zoomed);
  EXPECT_EQ(state.view.originX, 100);
  EXPECT_EQ(state.view.originY, 1070);
  EXPECT_EQ(state.view.scale, 1000);
  EXPECT_EQ(state.view.markerSize, 4);
  EXPECT_EQ(shell.Scroll().h, 20);
  EXPECT_EQ(shell.Scroll().v, 24);
  EXPECT_EQ(shell.invalidations(), 1);
  EXPECT_EQ(shell.refreshes(), 0);

  window.Run(resources::aminomap::kZoom);
  EXPECT_FALSE(state.view.zoomed);
  EXPECT_EQ(state.view.originX, 100);
  EXPECT_EQ(state.view.originY, 610);
  EXPECT_EQ(state.view.scale, 550);
  EXPECT_EQ(shell.Scroll().h, 0);
  EXPECT_EQ(shell.Scroll().v, 0);
  EXPECT_EQ(shell.invalidations(), 2);
  EXPECT_EQ(shell.refreshes(), 0);
  EXPECT_EQ(state.data.slots[5].x, core::Real6(0.25L));
}

// New switches annotation back on but leaves the zoom as it finds it.
TEST_F(ViewCommandTest, ZoomSurvivesNewAndAnnotationComesBack) {
  window.Run(resources::aminomap::kZoom);
  window.Run(resources::aminomap::kAnnotation);
  EXPECT_FALSE(state.view.annotate);
  window.Run(resources::aminomap::kNew);
  EXPECT_TRUE(state.view.zoomed);
  EXPECT_TRUE(state.view.annotate);
}

TEST_F(ViewCommandTest, AnnotationTogglesAndRepaints) {
  window.Run(resources::aminomap::kAnnotation);
  EXPECT_FALSE(state.view.annotate);
  EXPECT_EQ(shell.refreshes(), 1);
  window.Run(resources::aminomap::kAnnotation);
  EXPECT_TRUE(state.view.annotate);
  EXPECT_EQ(shell.refreshes(), 2);
  EXPECT_EQ(shell.invalidations(), 0);
}

TEST_F(ViewCommandTest, CopyToClipboardCopiesOnceAndBeepsWithoutRepainting) {
  window.Run(resources::aminomap::kCopyToClipboard);
  EXPECT_EQ(shell.clipboardCopies(), 1);
  EXPECT_EQ(shell.beeps(), 1);
  shell.SetClientSize({0, 0});  // a minimised window: still a copy attempt and a beep
  window.Run(resources::aminomap::kCopyToClipboard);
  EXPECT_EQ(shell.clipboardCopies(), 2);
  EXPECT_EQ(shell.beeps(), 2);
  EXPECT_EQ(shell.refreshes(), 0);
  EXPECT_EQ(shell.invalidations(), 0);
}

struct TransformCase {
  bool zoomed;
  long double x, y;
  int canvasX, canvasY;
};

// X is the origin plus the rounded product, Y the origin minus it, since canvas Y grows downwards:
// 0.25 * 550 = 137.5 rounds to 138, giving 100 + 138 = 238 and 610 - 138 = 472. The 59.4 case
// lands on 32770, so the limit must lie beyond the 16-bit drawing range.
TEST(ViewTransform, RoundsHalvesToEvenAndHoldsFarValuesAtTheLimit) {
  const ui::ViewState normal;
  ui::ViewState zoomed;
  zoomed.originY = 1070;
  zoomed.scale = 1000;
  const int limit = ui::kCoordinateLimit;
  const TransformCase cases[] = {
      {false, 0, 0, 100, 610},
      {false, 1, 1, 650, 60},
      {false, 0.25L, 0.25L, 238, 472},  // 137.5 goes up to 138
      {false, 0.75L, 0.75L, 512, 198},  // 412.5 goes down to 412
      {false, -0.25L, -0.25L, -38, 748},
      {false, 1e30L, -1e30L, limit, limit},
      {false, -1.7e38L, 1.7e38L, -limit, -limit},
      {false, 59.4L, 0, 100 + 32670, 610},
      {true, 0.0625L, 0.1875L, 162, 882},  // 62.5 down to 62, 187.5 up to 188
      {true, 1, 1, 1100, 70},
  };
  {
    // The block keeps the guard to these two checks. NaN has no side of its own and is pinned to
    // -limit; positive infinity in Y also gives -limit because Y is subtracted.
    const test_support::NoFloatingPointTraps nanOnPurpose;
    EXPECT_EQ(ui::CanvasX(normal, std::numeric_limits<long double>::quiet_NaN()), -limit);
    EXPECT_EQ(ui::CanvasY(normal, std::numeric_limits<long double>::infinity()), -limit);
  }
  for (const TransformCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    const ui::ViewState& view = c.zoomed ? zoomed : normal;
    EXPECT_EQ(ui::CanvasX(view, c.x), c.canvasX);
    EXPECT_EQ(ui::CanvasY(view, c.y), c.canvasY);
  }
}

// Both ends are inclusive. Each failing call puts a single argument one step outside, so no edge
// can hide behind another.
TEST(ViewTransform, DrawingRangeIsSixteenBits) {
  EXPECT_TRUE(ui::FitsDrawingRange(-32768, -32768, 32767, 32767));
  EXPECT_FALSE(ui::FitsDrawingRange(-32769, 0, 0, 0));
  EXPECT_FALSE(ui::FitsDrawingRange(0, -32769, 0, 0));
  EXPECT_FALSE(ui::FitsDrawingRange(0, 0, 32768, 0));
  EXPECT_FALSE(ui::FitsDrawingRange(0, 0, 0, 32768));
}

}  // namespace
