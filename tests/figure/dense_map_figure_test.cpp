/*
 * Checks how the layout of a map changes once it has more points than may be named, and how a
 * colour bar is drawn. Each test lays out a generated grid of points and then searches the
 * resulting figure for its texts, markers and lines. Markers are found by position, so the tests
 * depend on the order in which the layout adds them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "figure/map_figure.h"
#include "figure/sequential_palette.h"

namespace {

using figure::FontRole;
using figure::MapFigureInput;

// A fixed size per byte keeps the layout independent of installed fonts.
figure::TextSize FixedWidth(FontRole, std::string_view text) {
  return {7.0 * static_cast<double>(text.size()), 12};
}

// Ten points fill a row, columns 0 to 4 in the left group and 5 to 9 in the right. With 40 points
// each group has 20; the 41st falls in column 0 and makes the left one 21.
MapFigureInput Grid(int n, std::size_t limit) {
  MapFigureInput input;
  input.title = "grid";
  input.groups = {{"left", {255, 0, 0}}, {"right", {0, 0, 255}}};
  input.namedPointsLimit = limit;
  for (int k = 0; k < n; ++k)
    input.points.push_back(
        {double(k % 10), double(k / 10), "P" + std::to_string(k), k % 10 < 5 ? 0 : 1, {}});
  return input;
}

bool HasText(const figure::Figure& f, const std::string& text) {
  for (const auto& t : f.texts)
    if (t.text == text) return true;
  return false;
}

TEST(DenseMapFigureTest, BeyondTheLimitNoNamesAndTranslucentMarkers) {
  // The limit itself still counts as within: 40 points are named, 41 are not.
  for (const int n : {40, 41}) {
    const figure::Figure f = figure::LayOutMap(Grid(n, 40), FixedWidth);
    const bool named = n <= 40;
    EXPECT_EQ(HasText(f, "P7"), named) << n;
    EXPECT_TRUE(HasText(f, n == 40 ? "left (20)" : "left (21)")) << n;
    EXPECT_TRUE(HasText(f, "right (20)")) << n;
    ASSERT_EQ(f.markers.size(), 2u + n);  // the legend's swatches first
    EXPECT_EQ(f.markers[0].opacity, 255);
    const figure::Marker& point = f.markers.back();
    EXPECT_EQ(point.opacity, named ? 255 : figure::DenseMarkersFor(41).opacity) << n;
    EXPECT_LT(figure::DenseMarkersFor(41).opacity, 255);
    EXPECT_EQ(point.radius, named ? 6 : 4);
  }
  EXPECT_EQ(figure::DenseMarkersFor(2001).radius, 3);
  EXPECT_LT(figure::DenseMarkersFor(20001).opacity, figure::DenseMarkersFor(20000).opacity);
}

TEST(DenseMapFigureTest, TheColourBarShowsTheRangeAndPointsKeepTheirColours) {
  MapFigureInput input = Grid(50, 10);
  input.colourBar = figure::ColourBar{"", 0.25, 1.5};
  input.points[3].colour = figure::SequentialColour(1);
  const figure::Figure f = figure::LayOutMap(input, FixedWidth);
  EXPECT_TRUE(HasText(f, "0.25"));
  EXPECT_TRUE(HasText(f, "1.5"));
  // Two legend swatches come first, so point 3 is marker 5. Point 4 was given no colour of its
  // own.
  EXPECT_EQ(f.markers[2 + 3].colour, (figure::Rgb{0xFD, 0xE7, 0x25}));
  EXPECT_EQ(f.markers[2 + 4].colour, (figure::Rgb{255, 0, 0}));  // its group's
  // The bar: vertical strokes from the low end's colour to the high end's.
  std::vector<figure::Line> bar;
  for (const auto& line : f.lines)
    if (line.x1 == line.x2 && line.y2 - line.y1 == 16) bar.push_back(line);
  ASSERT_EQ(bar.size(), 160u);
  // Each stroke takes the colour at its middle: stroke k of 160 stands for (k + 0.5) / 160, so
  // neither end reaches exactly 0 or 1.
  EXPECT_EQ(bar.front().colour, figure::SequentialColour(0.5 / 160));
  EXPECT_EQ(bar.back().colour, figure::SequentialColour(159.5 / 160));
  EXPECT_LT(bar.front().x1, bar.back().x1);
}

}  // namespace
