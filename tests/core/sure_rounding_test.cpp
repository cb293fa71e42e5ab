#include "core/sure_rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "core/numeric.h"

namespace {

using core::Extended;
using core::Real6;

// 1 + units / 2^52: a double whose 13 dropped bits are exactly `units`.
double OneAnd(int units) { return 1.0 + std::ldexp(static_cast<double>(units), -52); }

TEST(SureRoundingTest, SucceedsOnlyWhileTheBoundStaysShortOfAMidpoint) {
  const double unit = 0x1p-52;
  const struct {
    double approx;
    double bound;
    bool sure;
  } cases[] = {
      {OneAnd(0x1000), 0.0, false},  // on a midpoint
      {OneAnd(0x1000 - 3), 2.9 * unit, true},
      {OneAnd(0x1000 - 3), 3.0 * unit, false},  // reaches it
      {OneAnd(0x1000 + 5), 4.9 * unit, true},
      {OneAnd(0x1000 + 5), 5.0 * unit, false},
      {OneAnd(0), 2047.0 * unit, true},  // the midpoint below 1 lies 2048 units away
      {OneAnd(0), 2048.0 * unit, false},
      {OneAnd(7), 2047.0 * unit, true},  // and 2055 from here, but the bound stays short of 2048
      {OneAnd(7), 2048.0 * unit, false},
      {1.0 - 4000 * 0x1p-53, 95.0 * 0x1p-53, true},  // below 1 the units are halved
      {1.0 - 4000 * 0x1p-53, 96.0 * 0x1p-53, false},
      {-OneAnd(0x0fff), 0.9 * unit, true},  // sign does not matter
      {-OneAnd(0x0fff), 1.0 * unit, false},
      {0x1p-120, 0.0, true},
      {0x1p-121 * 1.5, 0.0, false},  // below the range it decides
      {0x1p120, 0.0, false},         // above it
      {0.0, 0.0, false},
      {std::nan(""), 0.0, false},
      {INFINITY, 0.0, false},
  };
  for (const auto& c : cases) {
    double rounded = -7.0;
    EXPECT_EQ(core::RoundSurely(c.approx, c.bound, rounded), c.sure)
        << std::hexfloat << c.approx << " within " << c.bound;
    if (c.sure)
      EXPECT_EQ(rounded, Real6::Round(c.approx));
    else
      EXPECT_EQ(rounded, -7.0);  // untouched
  }
}

TEST(SureRoundingTest, WhatItSettlesIsTheRoundingOfEveryValueWithinTheBound) {
  std::mt19937_64 random(5);
  std::uniform_int_distribution<int> exponent(-119, 119);
  std::uniform_int_distribution<int> boundUnits(0, 4200);
  int settled = 0;
  for (int n = 0; n < 200000; ++n) {
    // Anywhere in a binade, or within a few Real6 units of a power of two,
    // where the spacing of the midpoints changes.
    const double fraction =
        n % 2 == 0
            ? 1.0 + static_cast<double>(random() >> 12) * 0x1p-52
            : 1.0 + static_cast<double>(static_cast<int>(random() % 0x8000) - 0x4000) * 0x1p-53;
    const double approx = std::ldexp(fraction, exponent(random)) * (random() % 2 == 0 ? 1 : -1);
    const double unit = std::ldexp(std::fabs(approx), -52);
    const double bound = unit * boundUnits(random) * 0.999;
    double rounded = 0.0;
    if (!core::RoundSurely(approx, bound, rounded)) continue;
    ++settled;
    for (const Extended v :
         {static_cast<Extended>(approx) - bound, static_cast<Extended>(approx) + bound})
      ASSERT_EQ(rounded, Real6::Round(v)) << std::hexfloat << approx << " within " << bound;
  }
  EXPECT_GT(settled, 10000);
}

}  // namespace
