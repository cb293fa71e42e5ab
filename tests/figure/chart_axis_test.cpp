/*
 * Checks chart axes and number texts against fixed values: where the ticks stand, how they are
 * labelled, what the title says and where a value falls along the axis. The axis tests pass a
 * range or a list of values to LinearAxis, ValueAxis or LogAxis and read the returned ChartAxis,
 * in which a tick and its label share an index and lo and hi are the outermost ticks. The last two
 * tests call the text functions of number_text.h directly, without an axis. The tests share no
 * state, so their order does not matter.
 */
#include "figure/chart_axis.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "figure/number_text.h"

namespace {

using Labels = std::vector<std::string>;

TEST(LinearAxisTest, StepsOfOneTwoOrFiveCoveringTheRange) {
  // The count is a wish, not the number of ticks to expect. From 0.13 to 0.52 in 4 steps would be
  // 0.0975 a step; the expected step is 0.1, and with the ends moved outwards to 0.1 and 0.6 that
  // makes six ticks.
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
    const figure::ChartAxis axis = figure::LinearAxis(c.lo, c.hi, c.count, "mapping error");
    const std::vector<double>& ticks = axis.ticks;
    // Fatal on a mismatch, because the loop below indexes both lists with the same i.
    ASSERT_EQ(ticks.size(), c.ticks.size()) << c.lo << " " << c.hi;
    // Multiples of a step such as 0.1 are not exact in binary, so the ticks are compared with a
    // tolerance.
    for (std::size_t i = 0; i < ticks.size(); ++i) EXPECT_NEAR(ticks[i], c.ticks[i], 1e-12);
    EXPECT_LE(ticks.front(), c.lo);
    EXPECT_GE(ticks.back(), c.hi);
    EXPECT_EQ(axis.lo, ticks.front());
    EXPECT_EQ(axis.hi, ticks.back());
  }
}

TEST(ValueAxisTest, LabelsAndTitlesForFixedValues) {
  struct Case {
    std::vector<double> values;
    bool logarithmic;
    Labels labels;
    std::string title;
  };
  // The title states what was done to a value to get its label. In the second row 0.06776438 −
  // 0.0677643 is 8e-8, and times 10⁸ that is the label 8; in the third, 1.5e35 times 10⁻³⁵ is 1.5.
  for (const Case& c : std::vector<Case>{
           {{0.5, 0.3, 0.2, 0.15}, false, {"0.1", "0.2", "0.3", "0.4", "0.5"}, "mapping error"},
           // Seven significant digits would be needed: an offset and a power.
           {{0.06776431, 0.06776438},
            false,
            {"0", "2", "4", "6", "8"},
            "(mapping error − 0.0677643) × 10⁸"},
           // Far from 1, the power goes to the title.
           {{1e35, 1.5e35},
            false,
            {"1.0", "1.1", "1.2", "1.3", "1.4", "1.5"},
            "mapping error × 10⁻³⁵"},
           {{2e-6, 4.9e-6},
            false,
            {"2.0", "2.5", "3.0", "3.5", "4.0", "4.5", "5.0"},
            "mapping error × 10⁶"},
           {{0, 0, 0}, false, {"-1.0", "-0.5", "0.0", "0.5", "1.0"}, "mapping error"},
           // Over more than a decade: a log scale, at 1, 2 and 5 over two
           // decades, at powers of ten over more.
           {{8, 0.3}, true, {"0.2", "0.5", "1", "2", "5", "10"}, "mapping error (log scale)"},
           {{22.0138, 9.7, 0.0808098},
            true,
            {"0.01", "0.1", "1", "10", "100"},
            "mapping error (log scale)"},
           // Seventeen decades: every third power.
           {{3e-9, 2e7},
            true,
            {"10⁻⁹", "10⁻⁶", "0.001", "1", "1000", "10⁶", "10⁹"},
            "mapping error (log scale)"},
           // Exactly a decade is not more than one.
           {{1, 10}, false, {"0", "2", "4", "6", "8", "10"}, "mapping error"},
       }) {
    const figure::ChartAxis axis = figure::ValueAxis(c.values, 6, "mapping error");
    // Several rows share a title, so the first label is added to tell them apart in a failure
    // message.
    SCOPED_TRACE(c.title + " " + c.labels.front());
    EXPECT_EQ(axis.logarithmic, c.logarithmic);
    EXPECT_EQ(axis.labels, c.labels);
    EXPECT_EQ(axis.title, c.title);
    ASSERT_EQ(axis.ticks.size(), axis.labels.size());
    EXPECT_EQ(axis.lo, axis.ticks.front());
    EXPECT_EQ(axis.hi, axis.ticks.back());
    for (const double v : c.values) {
      // A value may lie exactly on an outer tick, as 1e35 and 1.5e35 do, where rounding can push
      // the fraction slightly below 0 or above 1.
      EXPECT_GE(axis.Fraction(v), -1e-12);
      EXPECT_LE(axis.Fraction(v), 1 + 1e-12);
    }
  }
}

TEST(ValueAxisTest, ARangeTooNarrowForSixDigitsStillGetsDistinctLabels) {
  // Errors of a run that has settled: they differ in the eleventh digit.
  const std::vector<double> errors{0.0677642862878, 0.0677642862881, 0.0677642862886};
  const figure::ChartAxis axis = figure::ValueAxis(errors, 6, "mapping error");
  EXPECT_GE(axis.labels.size(), 5u);
  // A set drops duplicates, so equal sizes mean that no two labels read the same.
  EXPECT_EQ(std::set<std::string>(axis.labels.begin(), axis.labels.end()).size(),
            axis.labels.size());
  // Searching backwards from position 0 can only match at the start: this tests a prefix and
  // leaves the offset's last digits and the power open.
  EXPECT_EQ(axis.title.rfind("(mapping error − 0.06776428628", 0), 0u) << axis.title;
  // The errors lie only 3e-13 and 5e-13 apart; strict order shows that their positions have not
  // merged.
  EXPECT_LT(axis.Fraction(errors[0]), axis.Fraction(errors[1]));
  EXPECT_LT(axis.Fraction(errors[1]), axis.Fraction(errors[2]));
}

// The last argument asks for whole-number steps. Without it the range from 1 to 4 in 8 steps gets
// labels with a decimal, starting at 1.0, which would make no sense for iterations.
TEST(LinearAxisTest, WholeNumbersStepByOneAtLeast) {
  EXPECT_EQ(figure::LinearAxis(1, 4, 8, "iteration", true).labels, (Labels{"1", "2", "3", "4"}));
  EXPECT_EQ(figure::LinearAxis(1, 30, 8, "iteration", true).labels,
            (Labels{"0", "5", "10", "15", "20", "25", "30"}));
  EXPECT_EQ(figure::LinearAxis(1, 4, 8, "x").labels.front(), "1.0");
}

TEST(LogAxisTest, EqualRatiosLieEquallyFarApart) {
  const figure::ChartAxis axis = figure::LogAxis(0.01, 100, "e");
  // In powers of ten the axis runs from -2 to 2, so 1, at power 0, is the middle. A linear axis
  // would put it at about 0.01.
  EXPECT_DOUBLE_EQ(axis.Fraction(1), 0.5);
  EXPECT_NEAR(axis.Fraction(10) - axis.Fraction(1), axis.Fraction(0.1) - axis.Fraction(0.01),
              1e-12);
}

TEST(NumberTextTest, ExactTextsOfScaledIntegers) {
  // The value is units times ten to the exponent: 6776430 with -8 is 0.0677643, its trailing zero
  // dropped.
  struct Case {
    std::int64_t units;
    int exponent;
    std::string text;
  };
  // The size of the value decides between plain digits and a power, not how it is split: 25 with 4
  // is written out as 250000, while 100000000 with 1 becomes 1 × 10⁹.
  for (const Case& c : std::vector<Case>{{6776430, -8, "0.0677643"},
                                         {25, -1, "2.5"},
                                         {-25, -1, "-2.5"},
                                         {3, 2, "300"},
                                         {0, -3, "0"},
                                         {5, -9, "5 × 10⁻⁹"},
                                         {123, 40, "1.23 × 10⁴²"},
                                         {100000000, 1, "1 × 10⁹"},
                                         {5, 8, "5 × 10⁸"},
                                         {25, 4, "250000"}})
    EXPECT_EQ(figure::ExactText(c.units, c.exponent), c.text) << c.units << "e" << c.exponent;
  // The third argument fixes the number of decimals, so zeros are kept where ExactText would drop
  // them: 3 with -1 and two decimals is 0.30.
  EXPECT_EQ(figure::DecimalText(677, -4, 4), "0.0677");
  EXPECT_EQ(figure::DecimalText(3, -1, 2), "0.30");
  EXPECT_EQ(figure::DecimalText(0, -2, 2), "0.00");
  EXPECT_EQ(figure::PowerOfTenText(-12), "10⁻¹²");
}

TEST(NumberTextTest, TitleValuesGetTheDigitsThatTellThemApart) {
  struct Case {
    double a, b;
    std::string first, second;
  };
  // Six significant digits are the usual length, and more are used only when the two texts would
  // be equal. The first pair still rounds to the same text at ten digits and parts at eleven.
  // Equal values cannot be told apart by more digits and stay short.
  for (const Case& c : std::vector<Case>{
           {0.0677642862878, 0.0677642862886, "0.067764286288", "0.067764286289"},
           {22.0138123, 0.0808098, "22.0138", "0.0808098"},
           {0.25, 0.25, "0.25", "0.25"},
           {1.0000001, 1.0000002, "1.0000001", "1.0000002"},
           {4.507075e19, 1.9433e-7, "4.50708 × 10¹⁹", "1.9433 × 10⁻⁷"},
       }) {
    const auto [first, second] = figure::DistinctTexts(c.a, c.b);
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(second, c.second);
  }
}

}  // namespace
