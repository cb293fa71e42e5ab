/*
 * Lays out error charts without painting them and checks the geometry and texts of the resulting
 * figure. The tests give LayOutErrorChart a list of errors, a title and a function that measures
 * text, then search the texts, markers and lines it returns. Two measuring functions stand in for
 * real fonts: a small one where only coordinates matter and a large one where texts compete for
 * room. Page coordinates grow downwards, so a smaller error has a larger y, and the first marker
 * serves as the landmark for finding the labels of the y axis.
 */
#include "figure/error_chart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

// Gives the same size for all font roles, so the coordinates do not depend on installed fonts. The
// length is in bytes, so a character such as × counts more than once.
figure::TextSize FixedWidth(figure::FontRole, std::string_view text) {
  return {7.0 * static_cast<double>(text.size()), 12};
}

// Compares whole texts, so a search for "1" is not satisfied by a label such as "0.1".
bool HasText(const figure::Figure& f, const std::string& text) {
  return std::any_of(f.texts.begin(), f.texts.end(),
                     [&](const figure::Text& t) { return t.text == text; });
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

  // Fatal on a mismatch, because the checks below index the markers by iteration.
  ASSERT_EQ(f.markers.size(), errors.size());
  for (std::size_t i = 0; i + 1 < errors.size(); ++i) {
    EXPECT_GT(f.markers[i + 1].x, f.markers[i].x);
    EXPECT_GT(f.markers[i + 1].y, f.markers[i].y);  // a descent goes down the page
  }
  // The gaps on the page keep the ratio of the errors' steps: 0.2 : 0.1 : 0.05.
  const double first = f.markers[1].y - f.markers[0].y;
  const double second = f.markers[2].y - f.markers[1].y;
  const double third = f.markers[3].y - f.markers[2].y;
  // Dividing one gap by another cancels the scale of the plot, so the test needs to know neither
  // its height nor the ends of the axis.
  EXPECT_NEAR(first / second, 2.0, 1e-9);
  EXPECT_NEAR(second / third, 2.0, 1e-9);
  // The joining line: one segment between each pair of iterations.
  const auto joins = std::count_if(f.lines.begin(), f.lines.end(),
                                   [](const figure::Line& l) { return l.width == 2; });
  // Lines are told apart by width alone: the count holds only while no axis or grid line is 2
  // wide.
  EXPECT_EQ(joins, 3);
}

TEST(ErrorChartTest, OneValueOrEqualValuesStillGiveFiniteCoordinates) {
  // A single value has no extent in either direction and equal values have none in y, so a plain
  // division by the range would give infinity or NaN.
  for (const std::vector<double>& errors :
       {std::vector<double>{0.25}, std::vector<double>{0, 0, 0}, std::vector<double>(500, 1.5)}) {
    const figure::Figure f = figure::LayOutErrorChart(errors, "t", FixedWidth);
    for (const auto& m : f.markers) {
      EXPECT_TRUE(std::isfinite(m.x) && std::isfinite(m.y));
      EXPECT_GT(m.x, 0);
      EXPECT_LT(m.y, 600);
    }
    // One infinite or NaN coordinate makes the whole sum non-finite, so a single check covers all
    // four.
    for (const auto& l : f.lines) EXPECT_TRUE(std::isfinite(l.x1 + l.y1 + l.x2 + l.y2));
    // Dots are drawn for up to 60 iterations and left out beyond that, so the 500 values give
    // none. A test that reads markers must stay within that number.
    EXPECT_EQ(f.markers.size(), errors.size() <= 60 ? errors.size() : 0u);
  }
}

}  // namespace

namespace {

// About the size the painter's fonts give: 30-pixel text.
figure::TextSize PaperSized(figure::FontRole, std::string_view text) {
  return {16.0 * static_cast<double>(text.size()), 34};
}

// The area a text covers on the page: a vertical one turned about its centre.
figure::Box Covered(const figure::Text& t) {
  // The box of a vertical text is stored as if it were read across, so width and height change
  // places around the centre. A box at 0, 0 that is 100 wide and 20 high has its centre at 50, 10
  // and covers 20 by 100 from 40, -40.
  if (!t.vertical) return t.box;
  const double cx = t.box.left + t.box.width / 2, cy = t.box.top + t.box.height / 2;
  return {cx - t.box.height / 2, cy - t.box.width / 2, t.box.height, t.box.width};
}

// The y axis's tick labels: the texts left of the first dot's column.
std::vector<std::string> YLabels(const figure::Figure& f) {
  // Needs at least one marker. Only texts made of digits, points and hyphens count, which keeps
  // out an axis title standing above the labels but also labels written as powers, such as 10⁻⁶.
  // The order is that of the figure's texts.
  std::vector<std::string> labels;
  for (const figure::Text& t : f.texts)
    if (t.role == figure::FontRole::Axis && !t.vertical && t.box.right() < f.markers[0].x &&
        t.text.find_first_not_of("0123456789.-") == std::string::npos)
      labels.push_back(t.text);
  return labels;
}

TEST(ErrorChartTest, ErrorsOverMoreThanADecadeGetALogAxis) {
  // The first three errors fall tenfold each time and are the ones compared below; the last only
  // halves. Since 20 lies above 10, the axis has to reach up to 100.
  const std::vector<double> errors{20, 2, 0.2, 0.1};
  const figure::Figure f = figure::LayOutErrorChart(errors, "one run", FixedWidth);
  EXPECT_TRUE(HasText(f, "mapping error (log scale)"));
  EXPECT_EQ(YLabels(f), (std::vector<std::string>{"0.1", "1", "10", "100"}));
  // Each tenfold drop is the same step down the page.
  EXPECT_NEAR(f.markers[1].y - f.markers[0].y, f.markers[2].y - f.markers[1].y, 1e-9);
}

TEST(ErrorChartTest, ASettledRunGetsDistinctLabelsAndTheOffsetInTheAxisTitle) {
  const std::vector<double> errors{0.0677642862886, 0.0677642862884, 0.0677642862881,
                                   0.0677642862879};
  const figure::Figure f = figure::LayOutErrorChart(errors, "two runs", PaperSized);
  const std::vector<std::string> labels = YLabels(f);
  EXPECT_GE(labels.size(), 5u);
  EXPECT_EQ(std::set<std::string>(labels.begin(), labels.end()).size(), labels.size());
  const auto title = std::find_if(f.texts.begin(), f.texts.end(), [](const figure::Text& t) {
    return t.text.rfind("(mapping error − ", 0) == 0;
  });
  // Fatal when the title is not found, because the iterator is dereferenced below.
  ASSERT_NE(title, f.texts.end());
  // Too long to read upwards beside the axis: it stands above it.
  EXPECT_FALSE(title->vertical);
  // The first error is the largest, so its dot is the highest and a title above it clears the
  // whole curve.
  EXPECT_LT(title->box.bottom(), f.markers[0].y);
}

TEST(ErrorChartTest, NoTextCoversAnotherAtPaperSize) {
  // The two runs call for opposite axes: settled moves by less than 5e-13 in all and needs an
  // offset, while falling drops from 20.08 to about 0.088, more than two decades, and gets a log
  // scale.
  std::vector<double> settled, falling;
  for (int i = 0; i < 50; ++i) {
    settled.push_back(0.0677642862886 - i * 1e-14);
    falling.push_back(20.0 / (1 + i * i) + 0.08);
  }
  for (const std::vector<double>& errors :
       {settled, falling, std::vector<double>{0.5, 0.3, 0.2, 0.15}, std::vector<double>{0.25}}) {
    // The title has 109 bytes, which PaperSized measures as 1744, far wider than a page of 1000,
    // so it cannot stand unbroken on one line.
    const figure::Figure f = figure::LayOutErrorChart(
        errors,
        "Mapping error of the last run: 50 iterations, 0.067764286288 before the first, "
        "0.067764286289 before the last",
        PaperSized);
    for (std::size_t i = 0; i < f.texts.size(); ++i) {
      const figure::Box a = Covered(f.texts[i]);
      EXPECT_GE(a.left, 0) << f.texts[i].text;
      EXPECT_LE(a.right(), f.width) << f.texts[i].text;
      EXPECT_GE(a.top, 0) << f.texts[i].text;
      EXPECT_LE(a.bottom(), f.height) << f.texts[i].text;
      // Starting at i + 1 compares each pair once and no text with itself. Boxes may touch, since
      // only a shared area counts.
      for (std::size_t j = i + 1; j < f.texts.size(); ++j)
        EXPECT_EQ(figure::OverlapArea(a, Covered(f.texts[j])), 0)
            << f.texts[i].text << " / " << f.texts[j].text;
    }
  }
}

}  // namespace

namespace {

TEST(ErrorChartTest, ErrorsAtTheEdgesOfTheStoredRangeStillGiveFiniteCoordinates) {
  // Zero has no logarithm, so the third row needs a linear axis, however small its other values
  // are.
  for (const std::vector<double>& errors : std::vector<std::vector<double>>{
           {2.9e-39, 1.7e38},                    // seventy-seven decades
           {1.7e38, 1.7e38 * (1 + 1e-11)},       // the top, barely moving
           {0, 1e-38, 2e-38},                    // zero and the smallest
           {3e-39, 3.0000000001e-39, 3e-39}}) {  // the bottom, barely moving
    const figure::Figure f = figure::LayOutErrorChart(errors, "edges", FixedWidth);
    ASSERT_EQ(f.markers.size(), errors.size());
    for (const auto& m : f.markers) {
      EXPECT_TRUE(std::isfinite(m.x) && std::isfinite(m.y)) << errors.front();
      EXPECT_GT(m.y, 0);
      EXPECT_LT(m.y, 600);
    }
    for (const auto& l : f.lines) EXPECT_TRUE(std::isfinite(l.x1 + l.y1 + l.x2 + l.y2));
    // Counts by position and role only: YLabels would turn away labels written as powers of ten,
    // which values of this size can get.
    const auto ticks = std::count_if(f.texts.begin(), f.texts.end(), [&](const figure::Text& t) {
      return t.role == figure::FontRole::Axis && !t.vertical && t.box.right() < f.markers[0].x;
    });
    EXPECT_GE(ticks, 2) << errors.front();
  }
}

}  // namespace
