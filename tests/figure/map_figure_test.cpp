#include "figure/map_figure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using figure::FontRole;
using figure::MapFigureInput;

// Seven pixels a character, twelve a line: enough to lay out by.
figure::TextSize FixedWidth(FontRole, std::string_view text) {
  return {7.0 * static_cast<double>(text.size()), 12};
}

MapFigureInput ThreeGroups() {
  MapFigureInput input;
  input.title = "three.seq: 4 proteins";
  input.groups = {{"alpha", {255, 0, 0}}, {"beta", {0, 0, 255}}, {"unused", {0, 255, 0}}};
  input.points = {{0, 0, "A1", 0}, {2, 1, "A2", 0}, {1, 0.5, "B1", 1}, {2, 0, "A3", 0}};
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
  EXPECT_EQ(Texts(f), (std::vector<std::string>{"three.seq: 4 proteins", "alpha (3)", "beta (1)",
                                                "A1", "A2", "B1", "A3"}));
  EXPECT_EQ(f.texts[0].role, FontRole::Title);
  EXPECT_EQ(f.texts[1].role, FontRole::Legend);
  // Two legend swatches, then the four points in their groups' colours.
  ASSERT_EQ(f.markers.size(), 6u);
  EXPECT_EQ(f.markers[0].colour, (figure::Rgb{255, 0, 0}));
  EXPECT_EQ(f.markers[1].colour, (figure::Rgb{0, 0, 255}));
  for (const int i : {2, 3, 5}) EXPECT_EQ(f.markers[i].colour, (figure::Rgb{255, 0, 0}));
  EXPECT_EQ(f.markers[4].colour, (figure::Rgb{0, 0, 255}));
}

TEST(MapFigureTest, EqualScaleOnBothAxesInsideTheCanvas) {
  const figure::Figure f = figure::LayOutMap(ThreeGroups(), FixedWidth);
  const auto& a1 = f.markers[2];  // (0, 0)
  const auto& a2 = f.markers[3];  // (2, 1)
  const auto& b1 = f.markers[4];  // (1, 0.5)
  const auto& a3 = f.markers[5];  // (2, 0)
  const double scaleX = (a3.x - a1.x) / 2;
  const double scaleY = (a3.y - a2.y) / 1;  // y grows downwards on the canvas
  EXPECT_GT(scaleX, 100);
  EXPECT_DOUBLE_EQ(scaleX, scaleY);
  EXPECT_EQ(a1.y, a3.y);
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

TEST(MapFigureTest, DegenerateLayoutsStillGiveAFigure) {
  MapFigureInput same;
  same.groups = {{"g", {1, 2, 3}}};
  same.points = {{0.5, 0.5, "P1", 0}, {0.5, 0.5, "P2", 0}};
  const figure::Figure together = figure::LayOutMap(same, FixedWidth);
  ASSERT_EQ(together.markers.size(), 3u);
  EXPECT_EQ(together.markers[1].x, together.markers[2].x);
  EXPECT_TRUE(std::isfinite(together.markers[1].x) && std::isfinite(together.markers[1].y));
  EXPECT_EQ(figure::OverlapArea(together.texts[2].box, together.texts[3].box), 0);

  MapFigureInput line = same;
  line.points = {{0, 3, "P1", 0}, {0, 5, "P2", 0}};  // on one vertical line
  const figure::Figure vertical = figure::LayOutMap(line, FixedWidth);
  EXPECT_EQ(vertical.markers[1].x, vertical.markers[2].x);
  EXPECT_GT(vertical.markers[1].y - vertical.markers[2].y, 300);

  MapFigureInput empty;
  empty.title = "nothing";
  const figure::Figure none = figure::LayOutMap(empty, FixedWidth);
  EXPECT_TRUE(none.markers.empty());
  EXPECT_EQ(Texts(none), std::vector<std::string>{"nothing"});
}

}  // namespace
