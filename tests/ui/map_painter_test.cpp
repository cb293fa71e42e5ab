/*
 * Checks the picture of the map as a list of recorded drawing calls, without a real screen. The
 * fixture attaches a main window to a scripted shell; a test changes the window's state, repaints
 * through Paint and compares calls by position. An empty picture is six calls: four status lines
 * and two frames. Two calls per protein follow, then those of the projected sequences or of the
 * sequence being placed, so the tests count on this order and on fixed indexes from 6 upwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/scripted_shell.h"
#include "platform/palette.h"
#include "resources/aminomap/aminomap_resources.h"
#include "ui/main_window.h"

namespace {

using platform::headless::DrawCall;
using platform::headless::ScriptedShell;
using Kind = DrawCall::Kind;

class PaintTest : public ::testing::Test {
 protected:
  // Attaching needs both objects finished, which they are once the constructor's body runs.
  PaintTest() { shell.Attach(window); }

  // Gives a reference into the shell's record of the latest paint and not a copy, so it should be
  // read before the next repaint.
  const std::vector<DrawCall>& Paint() {
    shell.RefreshView();
    return shell.lastPaint().calls();
  }

  // Sets both counts together but leaves the positions alone: slots not given a place keep what
  // they held.
  void Load(int n) { state.data.count = state.data.shownCount = static_cast<std::int16_t>(n); }

  void Place(int slot, long double x, long double y) {
    state.data.slots[slot].x = x;
    state.data.slots[slot].y = y;
  }

  // The protein markers: the rectangles drawn with a palette pen of the marker's width.
  std::vector<DrawCall> Markers() {
    // The frames are rectangles as well, but their pen is 1 wide. The filter works as long as the
    // marker size is not 1; the tests here run with 4.
    std::vector<DrawCall> markers;
    for (const DrawCall& call : Paint())
      if (call.kind == Kind::Rectangle && call.pen.width == state.view.markerSize)
        markers.push_back(call);
    return markers;
  }

  std::vector<DrawCall> Texts() {
    std::vector<DrawCall> texts;
    for (const DrawCall& call : Paint())
      if (call.kind == Kind::Text) texts.push_back(call);
    return texts;
  }

  // Members are built in the order of declaration: the window needs the shell, and state refers
  // into the window. Reordering them would use objects that do not exist yet.
  ScriptedShell shell{ui::MainWindow::Spec()};
  ui::MainWindow window{shell};
  ui::AppState& state = window.state();
};

void ExpectText(const DrawCall& call, int x, int y, const std::string& text) {
  EXPECT_EQ(call.kind, Kind::Text);
  EXPECT_EQ(call.left, x);
  EXPECT_EQ(call.top, y);
  EXPECT_EQ(call.text, text);
}

// Corners are compared as they were passed, without sorting. A frame has its top at 610 and its
// bottom at 60, because y grows upwards on the map and downwards on the canvas.
void ExpectBox(const DrawCall& call, Kind kind, int left, int top, int right, int bottom) {
  EXPECT_EQ(call.kind, kind);
  EXPECT_EQ(call.left, left);
  EXPECT_EQ(call.top, top);
  EXPECT_EQ(call.right, right);
  EXPECT_EQ(call.bottom, bottom);
}

void ExpectDefaultPenAndWhiteBrush(const DrawCall& call) {
  EXPECT_EQ(call.pen.style, platform::PenSpec::Style::Solid);
  EXPECT_EQ(call.pen.paletteIndex, platform::kBlack);
  EXPECT_EQ(call.pen.width, 1);
  EXPECT_EQ(call.brush, platform::BrushSpec::White);
}

TEST_F(PaintTest, StartUpPictureIsTheStatusLinesAndTheEmptyFrame) {
  const std::vector<DrawCall>& calls = Paint();
  ASSERT_EQ(calls.size(), 6u);
  ExpectText(calls[0], 450, 0, "0 - # of Iterations");
  ExpectText(calls[1], 450, 20, "0 - # of seqs.");
  ExpectText(calls[2], 70, 0, " 0.00000000000000E+0000 - Previous Error");
  ExpectText(calls[3], 70, 20, " 0.00000000000000E+0000 - Error");
  ExpectBox(calls[4], Kind::Rectangle, 100, 610, 650, 60);
  // The inner frame fits the quarter points of the plane: 550 * 0.25 = 137.5 rounds to 138 and 550
  // * 0.75 = 412.5 to 412, both to even. That gives 100 + 138 = 238 and 610 - 412 = 198.
  ExpectBox(calls[5], Kind::Rectangle, 238, 472, 512, 198);
  ExpectDefaultPenAndWhiteBrush(calls[4]);
  ExpectDefaultPenAndWhiteBrush(calls[5]);
  EXPECT_EQ(shell.childText(resources::aminomap::kIterationBoxId), "0");
}

TEST_F(PaintTest, StatusLinesShowTheCountsAndErrors) {
  Load(12);
  state.mapping.iterationCount = 150;
  state.mapping.error = 0.5L;
  state.mapping.previousError = -1234.5L;
  const std::vector<DrawCall>& calls = Paint();
  ExpectText(calls[0], 450, 0, "150 - # of Iterations");
  ExpectText(calls[1], 450, 20, "12 - # of seqs.");
  // Numbers have 14 decimals and a signed exponent of four digits. The first column is kept for
  // the sign, so positive values start with a blank.
  ExpectText(calls[2], 70, 0, "-1.23450000000000E+0003 - Previous Error");
  ExpectText(calls[3], 70, 20, " 5.00000000000000E-0001 - Error");
  // Without leading spaces, unlike the counter during a run.
  EXPECT_EQ(shell.childText(resources::aminomap::kIterationBoxId), "150");
}

TEST_F(PaintTest, ZoomedFrameInCanvasCoordinates) {
  window.Run(resources::aminomap::kZoom);
  const std::vector<DrawCall>& calls = Paint();
  // Zoomed, the plane is 1000 units wide instead of 550: 100 to 1100 across and 1070 up to 70. The
  // recorded coordinates contain no scroll offset, although the scroll position is no longer zero.
  ExpectBox(calls[4], Kind::Rectangle, 100, 1070, 1100, 70);
  ExpectBox(calls[5], Kind::Rectangle, 350, 820, 850, 320);
  EXPECT_EQ(shell.Scroll().h, 20);
  EXPECT_EQ(shell.Scroll().v, 24);
}

// A position in the plane and the canvas point where its marker must be centred.
struct MarkerCase {
  bool zoomed;
  long double x, y;
  int centreX, centreY;
};

TEST_F(PaintTest, MarkerIsCentredOnItsPointWithTheLabelTwoPixelsBelow) {
  // Zoomed, (0.5, 0.5) lies at 100 + 500 = 600 and 1070 - 500 = 570. The point (-1, 2) is outside
  // the frame, at 100 - 550 = -450 and 610 - 1100 = -490, and is still drawn.
  const MarkerCase cases[] = {
      {false, 0, 0, 100, 610},         {false, 1, 1, 650, 60},     {false, 0.25L, 0.75L, 238, 198},
      {false, 0.75L, 0.25L, 512, 472}, {false, -1, 2, -450, -490}, {true, 0, 0, 100, 1070},
      {true, 0.5L, 0.5L, 600, 570},
  };
  for (const MarkerCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y << (c.zoomed ? " zoomed" : ""));
    // The command toggles the zoom, so it may run only when the view is not yet as the case wants
    // it.
    if (state.view.zoomed != c.zoomed) window.Run(resources::aminomap::kZoom);
    Load(1);
    Place(0, c.x, c.y);
    const std::vector<DrawCall>& calls = Paint();
    // Six calls of the empty picture, then the label and the marker. The label comes first.
    ASSERT_EQ(calls.size(), 8u);
    ExpectText(calls[6], c.centreX, c.centreY + 2, "1");
    ExpectBox(calls[7], Kind::Rectangle, c.centreX - 4, c.centreY - 4, c.centreX + 4,
              c.centreY + 4);
    EXPECT_EQ(calls[7].pen.width, 4);
    EXPECT_EQ(calls[7].brush, platform::BrushSpec::White);
  }
}

TEST_F(PaintTest, EachMarkerHasItsOwnPenReleasedAfterIt) {
  Load(3);
  const std::vector<DrawCall>& calls = Paint();
  ASSERT_EQ(calls.size(), 12u);
  for (int i = 0; i < 3; ++i) {
    const DrawCall& label = calls[6 + 2 * i];
    const DrawCall& marker = calls[7 + 2 * i];
    // The label's own coordinates are passed back in, so only its kind and text are checked here.
    ExpectText(label, label.left, label.top, std::to_string(i + 1));
    EXPECT_EQ(label.pen.width, 1);  // the previous marker's pen is gone
    // Selecting and releasing a pen both count, so the markers' pens have the numbers 1, 3 and 5.
    EXPECT_EQ(marker.penNumber, 2 * i + 1);
  }
  EXPECT_EQ(shell.lastPaint().penSelections(), 6);  // selected and released per marker
}

// Proteins firstProtein to lastProtein must share one colour when n proteins are loaded.
struct ColourRun {
  int n;
  int firstProtein, lastProtein;  // numbers as the labels show them
  int paletteIndex;
  platform::Rgb rgb;
};

TEST_F(PaintTest, MarkerColoursFollowTheLayoutForTheCount) {
  constexpr platform::Rgb kRed{255, 0, 0}, kMagenta{255, 0, 255}, kBlue{0, 0, 255},
      kGreen{0, 255, 0}, kDarkYellow{128, 128, 0}, kDarkCyan{0, 128, 128};
  // The number of proteins picks the layout, so a protein can change colour when others are added:
  // number 20 has index 17 among 64 proteins but index 13 among 200. The rows for 63, 64 and 65
  // sit around one such change.
  const ColourRun runs[] = {
      {64, 1, 19, 13, kRed},         {64, 20, 34, 17, kMagenta},      {64, 35, 48, 16, kBlue},
      {64, 49, 64, 14, kGreen},      {202, 1, 19, 13, kRed},          {202, 20, 34, 17, kMagenta},
      {202, 35, 48, 16, kBlue},      {202, 49, 64, 14, kGreen},       {202, 65, 96, 13, kRed},
      {202, 97, 128, 17, kMagenta},  {202, 129, 160, 16, kBlue},      {202, 161, 202, 14, kGreen},
      {200, 1, 30, 13, kRed},        {200, 31, 60, 17, kMagenta},     {200, 61, 90, 16, kBlue},
      {200, 91, 120, 14, kGreen},    {200, 121, 129, 3, kDarkYellow}, {200, 130, 138, 13, kRed},
      {200, 139, 160, 17, kMagenta}, {200, 161, 184, 16, kBlue},      {200, 185, 193, 14, kGreen},
      {200, 194, 200, 6, kDarkCyan}, {240, 194, 240, 6, kDarkCyan},   {65, 31, 60, 17, kMagenta},
      {63, 49, 60, 17, kMagenta},    {63, 61, 63, 16, kBlue},         {1, 1, 1, 13, kRed},
  };
  for (const ColourRun& run : runs) {
    Load(run.n);
    const std::vector<DrawCall> markers = Markers();
    ASSERT_EQ(markers.size(), static_cast<std::size_t>(run.n));
    for (int protein = run.firstProtein; protein <= run.lastProtein; ++protein) {
      SCOPED_TRACE(testing::Message() << "N = " << run.n << ", protein " << protein);
      // Markers are drawn in the order of the proteins, whose numbers start at 1.
      const platform::PenSpec& pen = markers[static_cast<std::size_t>(protein - 1)].pen;
      EXPECT_EQ(pen.paletteIndex, run.paletteIndex);
      // Ties the index to a real colour, so a change in the palette table fails here too.
      EXPECT_EQ(platform::kSystemPalette[static_cast<std::size_t>(pen.paletteIndex)], run.rgb);
    }
  }
}

TEST_F(PaintTest, LabelsOffLeaveMarkersCirclesFrameAndTexts) {
  Load(2);
  state.data.showProjected = true;
  state.data.projectedCount = 1;
  state.data.projectedPoints[0] = {0.5L, 0.5L};
  state.data.placingMode = true;
  state.data.placedNumber = 1;
  // The command repaints by itself, so the calls are read from the last paint without another
  // refresh.
  window.Run(resources::aminomap::kAnnotation);
  EXPECT_FALSE(state.view.annotate);
  std::vector<std::string> texts;
  int markers = 0, circles = 0, rectangles = 0;
  for (const DrawCall& call : shell.lastPaint().calls()) {
    if (call.kind == Kind::Text) texts.push_back(call.text);
    if (call.kind == Kind::Ellipse) ++circles;
    if (call.kind == Kind::Rectangle) ++rectangles;
    if (call.kind == Kind::Rectangle && call.pen.width == 4) ++markers;
  }
  EXPECT_EQ(markers, 3);  // two proteins and the one being placed
  // The three markers and the two frames.
  EXPECT_EQ(rectangles, 5);
  EXPECT_EQ(circles, 1);
  ASSERT_EQ(texts.size(), 6u);  // the status lines and the two placing texts, no numbers
  // The text of the placed sequence begins with its number but is longer, so only a bare label
  // would match.
  for (const std::string& text : texts) EXPECT_NE(text, "1");
}

TEST_F(PaintTest, ProjectedSequencesAreBlackCirclesWithUnshiftedLabels) {
  state.data.showProjected = true;
  state.data.projectedCount = 2;
  state.data.projectedPoints[0] = {0.5L, 0.5L};
  state.data.projectedPoints[1] = {0.0L, 1.0L};
  state.data.projectedPoints[2] = {0.25L, 0.25L};  // beyond the count: not drawn
  const std::vector<DrawCall>& calls = Paint();
  // Two calls for each projected point, the circle before its label. Proteins have it the other
  // way round.
  ASSERT_EQ(calls.size(), 10u);
  // The centre is (100 + 275, 610 - 275) = (375, 335), and the circle reaches 5 to each side.
  ExpectBox(calls[6], Kind::Ellipse, 370, 330, 380, 340);
  EXPECT_EQ(calls[6].pen.paletteIndex, platform::kBlack);
  EXPECT_EQ(calls[6].pen.width, 3);
  EXPECT_EQ(calls[6].brush, platform::BrushSpec::White);
  ExpectText(calls[7], 375, 335, "1");
  EXPECT_EQ(calls[7].pen.width, 1);
  ExpectBox(calls[8], Kind::Ellipse, 95, 55, 105, 65);
  ExpectText(calls[9], 100, 60, "2");

  // Hiding needs only the flag; the count and the points stay.
  state.data.showProjected = false;
  EXPECT_EQ(Paint().size(), 6u);
}

TEST_F(PaintTest, SequenceBeingPlacedIsARedMarkerWithItsTexts) {
  Load(1);
  Place(0, 0.1L, 0.1L);
  // The placed sequence lives in the slot right after the map, here slot 1. Its displayed number
  // is separate from the slot and comes from placedNumber.
  state.data.placingMode = true;
  state.data.placedNumber = 3;
  state.data.slots[1].name = "LYSC";
  Place(1, 0.5L, 0.25L);
  const std::vector<DrawCall>& calls = Paint();
  // Six calls for the empty picture, two for the protein, then the red marker and two texts. A
  // repaint puts no number beside this marker.
  ASSERT_EQ(calls.size(), 11u);
  // round(137.5) is 138, halves to even.
  ExpectBox(calls[8], Kind::Rectangle, 371, 468, 379, 476);
  EXPECT_EQ(calls[8].pen.paletteIndex, platform::kRed);
  EXPECT_EQ(calls[8].pen.width, 4);
  ExpectText(calls[9], 20, 40, "3 - LYSC");
  ExpectText(calls[10], 420, 40, "0.500, 0.250 x,y coordinates");
  // Two markers, each with one selection and one release.
  EXPECT_EQ(shell.lastPaint().penSelections(), 4);
}

TEST_F(PaintTest, PositionsBeyondTheDrawingRangeAreLeftOutAndTheRestDrawn) {
  // X = 100 + round(550 x): 32763 still fits with the marker's half side of 4,
  // 32764 does not.
  const long double fits = 32663.0L / 550;
  const long double beyond = 32664.0L / 550;
  Load(7);
  Place(0, 0.5L, 0.5L);
  Place(1, fits, 0.5L);
  Place(2, beyond, 0.5L);
  // Values like this are far beyond an int, so the range has to be tested before the conversion,
  // which would be undefined for them.
  Place(3, 0.5L, 1e30L);
  Place(4, -1.7e38L, 0.5L);
  Place(5, 0.5L, -1e20L);
  Place(6, 1.0L, 1.0L);
  std::vector<std::string> labels;
  std::vector<int> lefts;
  for (const DrawCall& call : Paint()) {
    // The status lines start at 450 and 70, which leaves the protein labels.
    if (call.kind == Kind::Text && call.left != 450 && call.left != 70) labels.push_back(call.text);
    if (call.kind == Kind::Rectangle && call.pen.width == 4) lefts.push_back(call.left);
  }
  // Skipped proteins keep their numbers: the last one is still labelled 7, not 3.
  EXPECT_EQ(labels, (std::vector<std::string>{"1", "2", "7"}));
  EXPECT_EQ(lefts, (std::vector<int>{371, 32759, 646}));
}

TEST_F(PaintTest, FarProjectedPointsAreLeftOutToo) {
  state.data.showProjected = true;
  state.data.projectedCount = 2;
  state.data.projectedPoints[0] = {1e10L, 0.5L};
  state.data.projectedPoints[1] = {0.5L, 0.5L};
  int circles = 0;
  // The far point comes first in the list, so this also shows that it does not end the drawing of
  // the others.
  for (const DrawCall& call : Paint()) circles += call.kind == Kind::Ellipse ? 1 : 0;
  EXPECT_EQ(circles, 1);
}

}  // namespace
