/*
 * Runs menu commands through the coilview window on a scripted shell and checks what it painted,
 * beeped and reported. Full repaints are read from shell.lastPaint(), drawing done outside a
 * repaint from shell.directDrawing(). ExpectPicture works out the expected calls from the window's
 * own model, which ties the picture to the data. A test that needs a projection first runs
 * Settings, if a point is to be left out, and then the start command. The last test calls the
 * geometry and the painter directly, without a window.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "helix/window/helix_painter.h"
#include "helix/window/view_geometry.h"
#include "helix_window_fixture.h"
#include "platform/palette.h"

namespace {

using coilview_test::DrawCall;
using coilview_test::HelixWindowTest;
namespace ids = resources::coilview;
using platform::PenSpec;

// The pen tells a marker's state: red for an active point, white to paint over a marker that must
// vanish, dark red for the point just placed. A left-out point uses PenSpec::Default() instead.
constexpr PenSpec kRedPen = PenSpec{PenSpec::Style::Solid, platform::kRed, 4};
constexpr PenSpec kWhitePen = PenSpec{PenSpec::Style::Solid, platform::kWhite, 4};
constexpr PenSpec kDarkRedPen = PenSpec{PenSpec::Style::Solid, platform::kDarkRed, 4};

bool SamePen(const PenSpec& a, const PenSpec& b) {
  return a.style == b.style && a.paletteIndex == b.paletteIndex && a.width == b.width;
}

// The marker square round a device point.
void ExpectMarker(const DrawCall& call, int x, int y, const PenSpec& pen) {
  EXPECT_EQ(call.kind, DrawCall::Kind::Rectangle);
  EXPECT_EQ(call.left, x - 4);
  EXPECT_EQ(call.top, y - 4);
  EXPECT_EQ(call.right, x + 4);
  EXPECT_EQ(call.bottom, y + 4);
  EXPECT_TRUE(SamePen(call.pen, pen));
  EXPECT_EQ(call.brush, platform::BrushSpec::White);
}

void ExpectText(const DrawCall& call, int x, int y, const std::string& text) {
  EXPECT_EQ(call.kind, DrawCall::Kind::Text);
  EXPECT_EQ(call.left, x);
  EXPECT_EQ(call.top, y);
  EXPECT_EQ(call.text, text);
}

// Works out the mapping of the unit square onto the frame: x from 20 to 520, y from 30 to 530. In
// the default rounding mode nearbyint takes halves to even, so x = 0.125 gives 62.5, then 62, then
// pixel 82.
int PixelX(helix::Extended x) { return 20 + static_cast<int>(std::nearbyint(500 * x)); }
int PixelY(helix::Extended y) { return 30 + static_cast<int>(std::nearbyint(500 * y)); }

// What the window paints, in order: error line, frame, the active points with
// their numbers, the left-out point.
void ExpectPicture(const helix::HelixModel& model, int lastActive, bool leftOut,
                   const std::vector<DrawCall>& calls) {
  // Two opening calls, a marker and a number per active point, then one marker for a left-out
  // point: 2 + 2 * 51 = 104 with all points active, 2 + 2 * 50 + 1 = 103 with one left out. The
  // size must hold before the indexing below.
  const std::size_t expected = 2 + 2 * static_cast<std::size_t>(lastActive + 1) + (leftOut ? 1 : 0);
  ASSERT_EQ(calls.size(), expected);
  ExpectText(calls[0], 10, 0, helix::ErrorLine(model));
  EXPECT_EQ(calls[1].kind, DrawCall::Kind::Rectangle);
  EXPECT_EQ((std::vector<int>{calls[1].left, calls[1].top, calls[1].right, calls[1].bottom}),
            (std::vector<int>{20, 30, 520, 530}));
  EXPECT_TRUE(SamePen(calls[1].pen, PenSpec::Default()));
  for (int i = 0; i <= lastActive; ++i) {
    SCOPED_TRACE(i);
    const int x = PixelX(model.position[i].x);
    const int y = PixelY(model.position[i].y);
    ExpectMarker(calls[2 + 2 * i], x, y, kRedPen);
    ExpectText(calls[3 + 2 * i], x, y, std::to_string(i));
  }
  if (leftOut)
    ExpectMarker(calls.back(), PixelX(model.position[50].x), PixelY(model.position[50].y),
                 PenSpec::Default());
}

TEST_F(HelixWindowTest, SpecGivesTitlePlaceScrollerMenuAndAccelerators) {
  const platform::WindowSpec spec = helix::HelixWindow::Spec();
  EXPECT_EQ(spec.applicationName, "RIvoRazu");
  EXPECT_EQ(spec.title, "Lumaplot of Helix");
  EXPECT_EQ((std::vector<int>{spec.x, spec.y, spec.width, spec.height}),
            (std::vector<int>{25, 15, 900, 720}));
  EXPECT_EQ(spec.scrollUnit, 10);
  EXPECT_EQ(spec.scrollRangeH, 100);
  EXPECT_EQ(spec.scrollRangeV, 100);
  EXPECT_FALSE(spec.child);
  ASSERT_NE(spec.menu, nullptr);
  EXPECT_EQ(spec.menu->id, 102);
  ASSERT_EQ(spec.menu->popups.size(), 3u);
  EXPECT_EQ(spec.menu->popups[0].text, "&Start Projection");
  EXPECT_EQ(spec.menu->popups[0].id, 399);
  EXPECT_TRUE(spec.menu->popups[0].items.empty());
  EXPECT_EQ(spec.menu->popups[1].text, "&Project missing Point");
  EXPECT_EQ(spec.menu->popups[1].id, 400);
  EXPECT_EQ(spec.menu->popups[2].text, "Options");
  ASSERT_EQ(spec.menu->popups[2].items.size(), 1u);
  EXPECT_EQ(spec.menu->popups[2].items[0].id, 402);
  EXPECT_EQ(spec.menu->popups[2].items[0].text, "Settings...");
  ASSERT_NE(spec.accelerators, nullptr);
  EXPECT_EQ(spec.accelerators->id, 100);
}

TEST_F(HelixWindowTest, TheAcceleratorKeysAndUnknownCommandsDoNothing) {
  const helix::HelixModel before = window.model();
  for (const auto& entry : helix::HelixWindow::Spec().accelerators->entries) {
    EXPECT_EQ(window.Run(entry.command), platform::Outcome::Done);
  }
  EXPECT_EQ(window.Run(401), platform::Outcome::Done);
  EXPECT_EQ(window.model().position[0].x, before.position[0].x);
  EXPECT_EQ(window.model().error, before.error);
  EXPECT_EQ(shell.refreshes() + shell.beeps(), 0);
  EXPECT_TRUE(shell.dialogsShown().empty());
}

TEST_F(HelixWindowTest, StartUpShowsFiftyOneNumberedRedMarkersInsideTheFrame) {
  shell.RefreshView();
  const std::vector<DrawCall>& calls = shell.lastPaint().calls();
  ExpectPicture(window.model(), 50, false, calls);
  EXPECT_EQ(calls[0].text, "0.000000 - Final Error");
  for (std::size_t k = 2; k < calls.size(); k += 2) {  // the markers' centres
    EXPECT_GE(calls[k].left + 4, 20);
    EXPECT_LE(calls[k].right - 4, 520);
    EXPECT_GE(calls[k].top + 4, 30);
    EXPECT_LE(calls[k].bottom - 4, 530);
  }
  // Doubles just above 0.5 lie about 1.1e-16 apart, so a tolerance of 1e-16 accepts only the
  // identical double. The starting place must therefore come out the same in each run.
  EXPECT_NEAR(static_cast<double>(window.model().position[0].x), 0.5000000002328306, 1e-16);
  EXPECT_NEAR(static_cast<double>(window.model().position[0].y), 0.5313799395225942, 1e-16);
}

TEST_F(HelixWindowTest, StartPaintsTwiceUnderTheWaitCursorAndCentresPoint25) {
  EXPECT_EQ(window.Run(ids::kStartProjection), platform::Outcome::Done);
  EXPECT_EQ(shell.refreshes(), 2);
  EXPECT_EQ(shell.waitCursorUses(), 1);
  EXPECT_FALSE(shell.waitCursorShown());
  EXPECT_EQ(shell.beeps(), 0);
  const helix::HelixModel& model = window.model();
  EXPECT_NEAR(static_cast<double>(model.position[24].x), 0.5, 1e-15);
  EXPECT_NEAR(static_cast<double>(model.position[24].y), 0.5, 1e-15);
  EXPECT_GT(model.error, 0.0004L);
  EXPECT_LT(model.error, 0.0006L);
  const std::vector<DrawCall>& calls = shell.lastPaint().calls();
  ExpectPicture(model, 50, false, calls);
  ExpectMarker(calls[2 + 2 * 24], 270, 280, kRedPen);
  ExpectText(calls[3 + 2 * 24], 270, 280, "24");
  EXPECT_EQ(calls[0].text, helix::ErrorLine(model));
  // An error between 0.0004 and 0.0006 prints as eight characters, such as 0.000512, so the fixed
  // text begins at index 8. substr would throw on a line shorter than that.
  EXPECT_EQ(calls[0].text.substr(8), " - Final Error");

  // The same settings draw the same picture again.
  const std::vector<DrawCall> first = calls;
  // The earlier calls were copied first, because the shell's last paint no longer describes them
  // after this run.
  window.Run(ids::kStartProjection);
  const std::vector<DrawCall>& second = shell.lastPaint().calls();
  ASSERT_EQ(second.size(), first.size());
  for (std::size_t k = 0; k < first.size(); ++k) {
    EXPECT_EQ(second[k].left, first[k].left);
    EXPECT_EQ(second[k].top, first[k].top);
    EXPECT_EQ(second[k].text, first[k].text);
  }
}

TEST_F(HelixWindowTest, WithAPointLeftOutStartBeepsAndDrawsItBlackWithoutNumber) {
  // No texts are typed, so only the check box changes. The option shows its effect at the next
  // start command, which is why the picture is checked after that.
  ASSERT_EQ(Settings({}, true), platform::Outcome::Done);
  EXPECT_EQ(shell.refreshes(), 0);  // settings repaint nothing
  window.Run(ids::kStartProjection);
  EXPECT_EQ(shell.beeps(), 1);
  const helix::HelixModel& model = window.model();
  // Slot 50 holds helix point 27 at its starting place.
  EXPECT_EQ(model.position[50].x, model.initialPosition[50].x);
  ExpectPicture(model, 49, true, shell.lastPaint().calls());
  // Painting also records where it drew the left-out marker, so that the project command can later
  // cover exactly that square.
  EXPECT_EQ(window.pendingMarker().x, model.position[50].x);
  EXPECT_EQ(window.pendingMarker().y, model.position[50].y);
}

TEST_F(HelixWindowTest, ProjectWithTheBoxOffDoesNothingAtAll) {
  window.Run(ids::kStartProjection);
  const helix::HelixModel before = window.model();
  const int refreshes = shell.refreshes();
  EXPECT_EQ(window.Run(ids::kProjectMissingPoint), platform::Outcome::Done);
  EXPECT_EQ(shell.refreshes(), refreshes);
  EXPECT_EQ(shell.beeps(), 0);
  EXPECT_EQ(shell.waitCursorUses(), 1);
  EXPECT_TRUE(shell.directDrawing().calls().empty());
  EXPECT_EQ(window.model().position[50].x, before.position[50].x);
  EXPECT_EQ(window.model().error, before.error);
}

TEST_F(HelixWindowTest, ProjectDrawsOnlyThePlacedPointAndTheErrorLine) {
  Settings({}, true);
  window.Run(ids::kStartProjection);
  // These values must be taken before the command runs: covered is where the old marker stands,
  // and the counters already include what the start command did.
  const helix::PlanePoint covered = window.pendingMarker();
  const helix::HelixModel before = window.model();
  const int refreshes = shell.refreshes();
  const int beeps = shell.beeps();

  EXPECT_EQ(window.Run(ids::kProjectMissingPoint), platform::Outcome::Done);
  const helix::HelixModel& model = window.model();
  EXPECT_EQ(shell.refreshes(), refreshes);  // no repaint
  EXPECT_EQ(shell.invalidations(), 0);
  EXPECT_EQ(shell.beeps(), beeps + 1);
  EXPECT_EQ(shell.waitCursorUses(), 2);
  EXPECT_EQ(window.settings().createMissingPoint, 1);  // given back
  for (int i = 0; i < 50; ++i) EXPECT_EQ(model.position[i].x, before.position[i].x);
  EXPECT_NE(model.position[50].x, before.position[50].x);
  EXPECT_NE(model.error, before.error);

  const std::vector<DrawCall>& calls = shell.directDrawing().calls();
  ASSERT_EQ(calls.size(), 3u);
  // The order matters: the white square wipes out the old marker first, so it cannot cut into the
  // new one where the two overlap. The new marker gets no number.
  ExpectMarker(calls[0], PixelX(covered.x), PixelY(covered.y), kWhitePen);
  ExpectText(calls[1], 10, 0, helix::ErrorLine(model));
  ExpectMarker(calls[2], PixelX(model.position[50].x), PixelY(model.position[50].y), kDarkRedPen);
  // The marker stays where the last paint drew it until the next paint.
  EXPECT_EQ(window.pendingMarker().x, covered.x);

  // The option is still on, so a full repaint treats slot 50 as left out: default pen, no number.
  // Only this paint moves pendingMarker to the new place.
  shell.RefreshView();
  ExpectPicture(model, 49, true, shell.lastPaint().calls());
  EXPECT_EQ(window.pendingMarker().x, model.position[50].x);
}

TEST(ViewGeometryTest, RoundsHalvesToEvenAndLeavesFarPointsOut) {
  const helix::ViewGeometry view;
  const struct {
    helix::Extended x;
    int px;
  } cases[] = {{0.125L, 82}, {0.375L, 208}, {-0.125L, -42}, {0.003L, 22}, {1.0L, 520}};
  // x is scaled by 500, rounded, then shifted by 20: 0.375 gives 187.5, then 188, then 208, and
  // -0.125 gives -62.5, then -62, then -42. Rounding halves away from zero would give 83 and -43
  // for the first and third cases.
  for (const auto& c : cases) {
    EXPECT_EQ(helix::DevicePosition(view, {c.x, 0}).x, c.px);
  }
  // Far away or not a number: held, then left out of the picture.
  helix::HelixModel model;
  model.position[3] = {1e30L, 0.5L};
  model.position[4] = {std::nanl(""), 0.5L};
  helix::MappingSettings settings;
  helix::PlanePoint pending;
  platform::headless::RecordingCanvas canvas;
  helix::PaintHelixView(model, settings, view, pending, canvas);
  // Two of the 51 points lose both marker and number, leaving 2 + 2 * 49 = 100 calls. The default
  // settings leave no point out, so no extra marker follows.
  EXPECT_EQ(canvas.calls().size(), 2u + 2u * 49u);
}

}  // namespace
