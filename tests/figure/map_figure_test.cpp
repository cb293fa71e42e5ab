/*
 * Lays out small maps with LayOutMap and checks positions, colours and texts in the Figure it
 * returns. Text is measured by a fixed-size function passed in, so the results depend on no font.
 * Several tests find things by index and so rest on the order in which the figure is filled:
 * markers hold the legend's swatches first and then the points as given, and texts run from title
 * through legend and labels to the scale bar's length. The canvas has y growing downwards,
 * opposite to the map's own y.
 */
#include "figure/map_figure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using figure::FontRole;
using figure::MapFigureInput;

// Seven pixels a character, twelve a line: enough to lay out by.
figure::TextSize FixedWidth(FontRole, std::string_view text) {
  return {7.0 * static_cast<double>(text.size()), 12};
}

// A point's fourth value is the index of its group. The groups come mixed (0, 0, 1, 0) so that a
// layout that sorted points by group would show, and no point has index 2, so "unused" must stay
// out of the legend.
MapFigureInput ThreeGroups() {
  MapFigureInput input;
  input.title = "three.seq: 4 proteins";
  input.groups = {{"alpha", {255, 0, 0}}, {"beta", {0, 0, 255}}, {"unused", {0, 255, 0}}};
  input.points = {
      {0, 0, "A1", 0, {}}, {2, 1, "A2", 0, {}}, {1, 0.5, "B1", 1, {}}, {2, 0, "A3", 0, {}}};
  return input;
}

std::vector<std::string> Texts(const figure::Figure& f) {
  std::vector<std::string> texts;
  for (const auto& t : f.texts) texts.push_back(t.text);
  return texts;
}

TEST(MapFigureTest, TitleLegendOfTheGroupsThatOccurAndALabelPerPoint) {
  const figure::Figure f = figure::LayOutMap(ThreeGroups(), FixedWidth);
  EXPECT_EQ(f.width, 1000);
  EXPECT_EQ(f.height, 800);
  // Last, the scale bar's length (the input names no unit).
  EXPECT_EQ(Texts(f), (std::vector<std::string>{"three.seq: 4 proteins", "alpha (3)", "beta (1)",
                                                "A1", "A2", "B1", "A3", "0.5"}));
  EXPECT_EQ(f.texts[0].role, FontRole::Title);
  EXPECT_EQ(f.texts[1].role, FontRole::Legend);
  // Two legend swatches, then the four points in their groups' colours.
  ASSERT_EQ(f.markers.size(), 6u);
  EXPECT_EQ(f.markers[0].colour, (figure::Rgb{255, 0, 0}));
  EXPECT_EQ(f.markers[1].colour, (figure::Rgb{0, 0, 255}));
  // Markers 2, 3 and 5 are A1, A2 and A3, and marker 4 is B1: the order of the input, shifted by
  // the two swatches.
  for (const int i : {2, 3, 5}) EXPECT_EQ(f.markers[i].colour, (figure::Rgb{255, 0, 0}));
  EXPECT_EQ(f.markers[4].colour, (figure::Rgb{0, 0, 255}));
}

// Without the isolates around the name, the override would run on into " (3)" and show the count
// turned round. The name keeps its own characters; only the wrapping is added.
TEST(MapFigureTest, ALegendNameWithADirectionalOverrideCannotTurnItsCount) {
  MapFigureInput input = ThreeGroups();
  input.groups[0].name = "alpha\xE2\x80\xAE";  // U+202E right-to-left override
  // U+2068 first strong isolate, U+2069 pop directional isolate.
  EXPECT_EQ(Texts(figure::LayOutMap(input, FixedWidth))[1],
            "\xE2\x81\xA8"
            "alpha\xE2\x80\xAE\xE2\x81\xA9 (3)");
}

TEST(MapFigureTest, EqualScaleOnBothAxesInsideTheCanvas) {
  const figure::Figure f = figure::LayOutMap(ThreeGroups(), FixedWidth);
  const auto& a1 = f.markers[2];  // (0, 0)
  const auto& a2 = f.markers[3];  // (2, 1)
  const auto& b1 = f.markers[4];  // (1, 0.5)
  const auto& a3 = f.markers[5];  // (2, 0)
  // Pixels per map unit: A1 and A3 are 2 apart in x, A2 and A3 are 1 apart in y. If each axis were
  // stretched to fill the canvas, the two scales would differ and distances on the map would
  // mislead.
  const double scaleX = (a3.x - a1.x) / 2;
  const double scaleY = (a3.y - a2.y) / 1;  // y grows downwards on the canvas
  EXPECT_GT(scaleX, 100);
  EXPECT_DOUBLE_EQ(scaleX, scaleY);
  EXPECT_EQ(a1.y, a3.y);
  // B1 is the midpoint of A1 and A2 in the map, so it must be their midpoint on the canvas too.
  EXPECT_DOUBLE_EQ(b1.x, (a1.x + a3.x) / 2);
  EXPECT_DOUBLE_EQ(b1.y, (a1.y + a2.y) / 2);
  for (const auto& m : f.markers) {
    EXPECT_GT(m.x, 0);
    EXPECT_LT(m.x, 1000);
    EXPECT_GT(m.y, 0);
    EXPECT_LT(m.y, 800);
  }
  for (const auto& t : f.texts) {
    EXPECT_GE(t.box.left, 0) << t.text;
    EXPECT_LE(t.box.right(), 1000) << t.text;
  }
}

// Points with no extent on both axes, then on one, then no points: a scale found by dividing by
// the extent has nothing to divide by there.
TEST(MapFigureTest, DegenerateLayoutsStillGiveAFigure) {
  MapFigureInput same;
  same.groups = {{"g", {1, 2, 3}}};
  same.points = {{0.5, 0.5, "P1", 0, {}}, {0.5, 0.5, "P2", 0, {}}};
  const figure::Figure together = figure::LayOutMap(same, FixedWidth);
  ASSERT_EQ(together.markers.size(), 3u);
  EXPECT_EQ(together.markers[1].x, together.markers[2].x);
  EXPECT_TRUE(std::isfinite(together.markers[1].x) && std::isfinite(together.markers[1].y));
  EXPECT_EQ(figure::OverlapArea(together.texts[2].box, together.texts[3].box), 0);

  MapFigureInput line = same;
  // Only y has an extent here, 2 units, so it alone can set the scale. The point at 3 lies below
  // the one at 5, hence the larger canvas y, and the gap must still fill a good part of the
  // height.
  line.points = {{0, 3, "P1", 0, {}}, {0, 5, "P2", 0, {}}};  // on one vertical line
  const figure::Figure vertical = figure::LayOutMap(line, FixedWidth);
  EXPECT_EQ(vertical.markers[1].x, vertical.markers[2].x);
  EXPECT_GT(vertical.markers[1].y - vertical.markers[2].y, 300);

  MapFigureInput empty;
  empty.title = "nothing";
  const figure::Figure none = figure::LayOutMap(empty, FixedWidth);
  // With no points there is nothing to explain or measure: no swatch, no legend text and no scale
  // bar length, just the title.
  EXPECT_TRUE(none.markers.empty());
  EXPECT_EQ(Texts(none), std::vector<std::string>{"nothing"});
}

}  // namespace

namespace {

// About the size the painter's fonts give: 30-pixel text.
figure::TextSize PaperSized(FontRole, std::string_view text) {
  return {16.0 * static_cast<double>(text.size()), 34};
}

// Gives the first match as a reference into f, which must outlive it. The size is compared first
// because the subtraction would wrap round for a text shorter than the ending. Throwing fails the
// test where no text matches.
const figure::Text& TextEndingIn(const figure::Figure& f, const std::string& end) {
  for (const figure::Text& t : f.texts)
    if (t.text.size() >= end.size() &&
        t.text.compare(t.text.size() - end.size(), end.size(), end) == 0)
      return t;
  throw std::runtime_error("no text ending in " + end);
}

TEST(MapFigureTest, AScaleBarOfARoundLengthUnderThePlot) {
  MapFigureInput input = ThreeGroups();
  input.distanceUnit = "composition distance";
  const figure::Figure f = figure::LayOutMap(input, FixedWidth);
  const double scale = (f.markers[5].x - f.markers[2].x) / 2;  // A1 (0, 0) to A3 (2, 0)
  const figure::Text& text = TextEndingIn(f, " composition distance");
  // stod reads the number at the front and stops at the space, so "0.5 composition distance" gives
  // 0.5.
  const double length = std::stod(text.text);
  EXPECT_EQ(text.text, "0.5 composition distance");
  // The bar: a horizontal black line ending where the text starts.
  const double barY = text.box.top + text.box.height / 2;
  const auto bar = std::find_if(f.lines.begin(), f.lines.end(), [&](const figure::Line& l) {
    return l.y1 == barY && l.y2 == barY && l.colour == figure::kBlack;
  });
  ASSERT_NE(bar, f.lines.end());
  // The bar must be true to the map: 0.5 units long at the scale measured between A1 and A3.
  EXPECT_DOUBLE_EQ(bar->x2 - bar->x1, length * scale);
  EXPECT_LT(bar->x2, text.box.left);
  for (const figure::Marker& m : f.markers) EXPECT_LT(m.y, barY);
}

TEST(MapFigureTest, TheLegendRunsInRowsBetweenTitleAndPlot) {
  MapFigureInput input;
  input.title = "groups";
  // Each group gets a point, as a group without one is left out of the legend. "a group called 0
  // (1)" is 20 characters, 320 pixels at 16 each, so twelve such names need over 3800 pixels and
  // cannot share one row of 1000.
  for (int g = 0; g < 12; ++g) {
    input.groups.push_back({"a group called " + std::to_string(g), {0, 0, 0}});
    input.points.push_back({static_cast<double>(g), static_cast<double>(g % 3), "P", g, {}});
  }
  const figure::Figure f = figure::LayOutMap(input, PaperSized);
  std::vector<figure::Box> legend;
  for (const figure::Text& t : f.texts)
    if (t.role == FontRole::Legend) legend.push_back(t.box);
  ASSERT_EQ(legend.size(), 12u);
  EXPECT_GT(legend.back().top, legend.front().top);  // more than one row
  // The smallest y, which is the point highest on the canvas; the legend must end above it. The
  // loop starts at 12 to pass over the swatches.
  double lowestPoint = 1e9;
  for (std::size_t m = 12; m < f.markers.size(); ++m)
    lowestPoint = std::min(lowestPoint, f.markers[m].y);
  for (std::size_t i = 0; i < legend.size(); ++i) {
    EXPECT_GE(legend[i].top, f.texts[0].box.bottom());
    EXPECT_LE(legend[i].right(), f.width);
    EXPECT_LT(legend[i].bottom(), lowestPoint);
    for (std::size_t j = i + 1; j < legend.size(); ++j)
      EXPECT_EQ(figure::OverlapArea(legend[i], legend[j]), 0);
  }
}

TEST(MapFigureTest, ACanvasThatFollowsTheLayoutLeavesNoBlankBand) {
  // Ten units wide and 0.4 high, so a canvas of fixed height would be mostly empty.
  MapFigureInput flat;
  flat.groups = {{"g", {1, 2, 3}}};
  flat.heightFromLayout = true;
  for (int i = 0; i <= 20; ++i)
    flat.points.push_back({i * 0.5, (i % 2) * 0.4, std::to_string(i), 0, {}});
  const figure::Figure f = figure::LayOutMap(flat, PaperSized);
  EXPECT_EQ(f.width, 1000);
  EXPECT_GE(f.height, figure::kShortestMapFigure);
  EXPECT_LT(f.height, 500);
  // The points take the width; above and below them only room for labels.
  double left = 1e9, right = 0, top = 1e9, bottom = 0;
  for (std::size_t m = 1; m < f.markers.size(); ++m) {
    left = std::min(left, f.markers[m].x);
    right = std::max(right, f.markers[m].x);
    top = std::min(top, f.markers[m].y);
    bottom = std::max(bottom, f.markers[m].y);
  }
  EXPECT_GT(right - left, 850);
  // 850 pixels over 10 units is 85 a unit, which puts the two rows of points 34 pixels apart; at a
  // height of 400 the bound is 20.
  EXPECT_GT(bottom - top, (f.height - 300) * 0.2);

  MapFigureInput tall = flat;
  // With the axes swapped the map is 25 times as tall as wide, and the height must stop at its
  // upper limit.
  for (figure::MapPoint& p : tall.points) std::swap(p.x, p.y);
  EXPECT_EQ(figure::LayOutMap(tall, PaperSized).height, figure::kTallestMapFigure);
}

TEST(MapFigureTest, NumbersBesideAChainOfPointsCoverNoNumberAndNoMarker) {
  // A helix seen from the side, as its layout comes out: a tight zigzag.
  MapFigureInput chain;
  chain.groups = {{"point", {1, 2, 3}}};
  chain.heightFromLayout = true;
  // Neighbours are 0.02 apart in a chain 1 unit long, so on 1000 pixels they are under 20 pixels
  // apart in x, while a two-digit label is 32 wide. Labels all put on the same side would collide.
  for (int i = 0; i <= 50; ++i)
    chain.points.push_back({i * 0.02, 0.05 * std::sin(i * 0.7071), std::to_string(i), 0, {}});
  const figure::Figure f = figure::LayOutMap(chain, PaperSized);
  std::vector<figure::Box> labels, markers;
  for (const figure::Text& t : f.texts)
    if (t.role == FontRole::Label) labels.push_back(t.box);
  for (std::size_t m = 1; m < f.markers.size(); ++m) {
    const figure::Marker& k = f.markers[m];
    // The square around the round marker, as left, top, width and height.
    markers.push_back({k.x - k.radius, k.y - k.radius, 2 * k.radius, 2 * k.radius});
  }
  ASSERT_EQ(labels.size(), 51u);
  for (std::size_t i = 0; i < labels.size(); ++i) {
    EXPECT_GE(labels[i].left, 0);
    EXPECT_LE(labels[i].right(), f.width);
    for (std::size_t j = i + 1; j < labels.size(); ++j)
      EXPECT_EQ(figure::OverlapArea(labels[i], labels[j]), 0) << i << " " << j;
    // Checked against all the points' markers, not just the label's own.
    for (const figure::Box& m : markers) EXPECT_EQ(figure::OverlapArea(labels[i], m), 0) << i;
  }
}

}  // namespace
