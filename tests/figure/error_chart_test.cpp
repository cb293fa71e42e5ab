#include "figure/error_chart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

figure::TextSize FixedWidth(figure::FontRole, std::string_view text) {
  return {7.0 * static_cast<double>(text.size()), 12};
}

bool HasText(const figure::Figure& f, const std::string& text) {
  return std::any_of(f.texts.begin(), f.texts.end(),
                     [&](const figure::Text& t) { return t.text == text; });
}

TEST(RoundTicksTest, StepsOfOneTwoOrFiveCoveringTheRange) {
  struct Case {
    double lo, hi;
    int count;
    std::vector<double> ticks;
  };
  for (const Case& c : std::vector<Case>{
           {0.13, 0.52, 4, {0.1, 0.2, 0.3, 0.4, 0.5, 0.6}},
           {1, 30, 8, {0, 5, 10, 15, 20, 25, 30}},
           {0.0858, 18.97, 6, {0, 5, 10, 15, 20}},
           {-3, 3, 3, {-4, -2, 0, 2, 4}},
       }) {
    const std::vector<double> ticks = figure::RoundTicks(c.lo, c.hi, c.count);
    ASSERT_EQ(ticks.size(), c.ticks.size()) << c.lo << " " << c.hi;
    for (std::size_t i = 0; i < ticks.size(); ++i) EXPECT_NEAR(ticks[i], c.ticks[i], 1e-12);
    EXPECT_LE(ticks.front(), c.lo);
    EXPECT_GE(ticks.back(), c.hi);
  }
  EXPECT_EQ(figure::TickText(0.30000000000000004), "0.3");
  EXPECT_EQ(figure::TickText(-0.0), "0");
  EXPECT_EQ(figure::TickText(25), "25");
}

TEST(ErrorChartTest, ALineThroughEveryIterationWithLabelledAxes) {
  const std::vector<double> errors{0.5, 0.3, 0.2, 0.15};
  const figure::Figure f = figure::LayOutErrorChart(errors, "three runs", FixedWidth);
  EXPECT_EQ(f.width, 1000);
  EXPECT_EQ(f.height, 600);
  EXPECT_EQ(f.texts.front().text, "three runs");
  for (const char* text : {"iteration", "mapping error", "1", "2", "3", "4", "0.5", "0.2"})
    EXPECT_TRUE(HasText(f, text)) << text;
  const auto axis = std::find_if(f.texts.begin(), f.texts.end(),
                                 [](const figure::Text& t) { return t.text == "mapping error"; });
  EXPECT_TRUE(axis->vertical);

  ASSERT_EQ(f.markers.size(), errors.size());
  for (std::size_t i = 0; i + 1 < errors.size(); ++i) {
    EXPECT_GT(f.markers[i + 1].x, f.markers[i].x);
    EXPECT_GT(f.markers[i + 1].y, f.markers[i].y);  // a descent goes down the page
  }
  // The gaps on the page keep the ratio of the errors' steps: 0.2 : 0.1 : 0.05.
  const double first = f.markers[1].y - f.markers[0].y;
  const double second = f.markers[2].y - f.markers[1].y;
  const double third = f.markers[3].y - f.markers[2].y;
  EXPECT_NEAR(first / second, 2.0, 1e-9);
  EXPECT_NEAR(second / third, 2.0, 1e-9);
  // The joining line: one segment between each pair of iterations.
  const auto joins = std::count_if(f.lines.begin(), f.lines.end(),
                                   [](const figure::Line& l) { return l.width == 2; });
  EXPECT_EQ(joins, 3);
}

TEST(ErrorChartTest, OneValueOrEqualValuesStillGiveFiniteCoordinates) {
  for (const std::vector<double>& errors :
       {std::vector<double>{0.25}, std::vector<double>{0, 0, 0}, std::vector<double>(500, 1.5)}) {
    const figure::Figure f = figure::LayOutErrorChart(errors, "t", FixedWidth);
    for (const auto& m : f.markers) {
      EXPECT_TRUE(std::isfinite(m.x) && std::isfinite(m.y));
      EXPECT_GT(m.x, 0);
      EXPECT_LT(m.y, 600);
    }
    for (const auto& l : f.lines) EXPECT_TRUE(std::isfinite(l.x1 + l.y1 + l.x2 + l.y2));
    EXPECT_EQ(f.markers.size(), errors.size() <= 60 ? errors.size() : 0u);
  }
}

}  // namespace
