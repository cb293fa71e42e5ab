#include "scale/starts.h"

#include <gtest/gtest.h>

#include <cmath>

#include "scale_fixtures.h"

namespace {

using scale::Composition;

TEST(StartsTest, PrincipalComponentsOfAFlatSetKeepItsDistancesAndTheSignRule) {
  // Points on a plane of the nineteen components: the first axis along u
  // (the wider spread), the second along v. u's largest loading is
  // negative, so the rule turns the first axis round: x = -a.
  Composition base{}, u{}, v{};
  for (int m = 0; m < 19; ++m) base[m] = 0.05;
  u[2] = -0.8, u[7] = 0.6;
  v[4] = 0.6, v[11] = 0.8;
  std::vector<Composition> set;
  std::vector<std::pair<double, double>> plane;
  for (int k = 0; k < 40; ++k) {
    // An 8 x 5 grid: the two coordinates are uncorrelated.
    const double a = 0.003 * (k % 8 - 3.5), b = 0.001 * (k / 8 - 2);
    Composition c = base;
    for (int m = 0; m < 19; ++m) c[m] += a * u[m] + b * v[m];
    set.push_back(c);
    plane.emplace_back(a, b);
  }
  const scale::Layout start = scale::PrincipalComponentStart(set);
  double meanA = 0, meanB = 0;
  for (const auto& [a, b] : plane) meanA += a / 40, meanB += b / 40;
  for (std::size_t k = 0; k < set.size(); ++k) {
    EXPECT_NEAR(start.x[k], -(plane[k].first - meanA), 1e-12) << k;
    EXPECT_NEAR(start.y[k], plane[k].second - meanB, 1e-12)
        << k;  // v's largest loading is positive
  }
}

TEST(StartsTest, RandomStartsAreTheSeedsAlone) {
  const std::vector<Composition> set = scale_tests::Compositions(300, 3, 1);
  const scale::Layout a = scale::RandomStart(set, 42);
  EXPECT_TRUE(scale_tests::SameBytes(a, scale::RandomStart(set, 42)));
  const scale::Layout b = scale::RandomStart(set, 43);
  int same = 0;
  for (std::size_t k = 0; k < set.size(); ++k) same += a.x[k] == b.x[k] || a.y[k] == b.y[k];
  EXPECT_EQ(same, 0);
  // Spread like the set: within the square of the root mean square radius,
  // and filling it.
  double spread = 0;
  Composition mean{};
  for (const Composition& c : set)
    for (int m = 0; m < 19; ++m) mean[m] += c[m] / 300;
  for (const Composition& c : set)
    for (int m = 0; m < 19; ++m) spread += (c[m] - mean[m]) * (c[m] - mean[m]) / 300;
  const double half = std::sqrt(spread);
  double largest = 0;
  for (std::size_t k = 0; k < set.size(); ++k) {
    EXPECT_LE(std::fabs(a.x[k]), half);
    EXPECT_LE(std::fabs(a.y[k]), half);
    largest = std::max(largest, std::fabs(a.x[k]));
  }
  EXPECT_GT(largest, 0.9 * half);
}

}  // namespace
