#include "scale/sammon_run.h"

#include <gtest/gtest.h>

#include <cmath>

#include "scale/starts.h"
#include "scale/worker_pool.h"
#include "scale_fixtures.h"
#include "simd/simd_level.h"

namespace {

using scale::Composition;
using scale::Layout;
using scale_tests::Compositions;
using scale_tests::SameBytes;

// The error straight from its definition, in long double, each pair once.
double PlainStress(const std::vector<Composition>& c, const Layout& layout) {
  long double stress = 0, sum = 0;
  for (std::size_t i = 0; i < c.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      long double squared = 0;
      for (int m = 0; m < 19; ++m)
        squared += (long double)(c[i][m] - c[j][m]) * (c[i][m] - c[j][m]);
      if (squared == 0) continue;
      const long double target = std::sqrt(squared);
      const long double dx = layout.x[i] - layout.x[j], dy = layout.y[i] - layout.y[j];
      const long double d = std::sqrt(dx * dx + dy * dy);
      stress += (target - d) * (target - d) / target;
      sum += target;
    }
  }
  return static_cast<double>(stress / sum);
}

// The error of a layout as a run reports it: the start's, when it makes no
// step.
double StartStress(const std::vector<Composition>& c, const Layout& layout, int threads) {
  scale::MapSettings settings;
  settings.iterations = 0;
  settings.threads = threads;
  const scale::MapResult result = scale::MapCompositions(c, layout, settings);
  EXPECT_EQ(result.passes, 1);
  EXPECT_EQ(result.stress, result.startStress);
  EXPECT_TRUE(SameBytes(result.layout, layout));
  return result.stress;
}

// A set that crosses block borders, with repeated compositions, and a start
// with distinct compositions at one point.
struct Awkward {
  Awkward() : compositions(Compositions(150, 3, 7)) {
    compositions[40] = compositions[3];
    compositions[149] = compositions[3];
    compositions[77] = compositions[76];
    start = scale::RandomStart(compositions, 11);
    start.x[10] = start.x[11];
    start.y[10] = start.y[11];
    start.x[40] = start.x[3];  // identical compositions at one point
    start.y[40] = start.y[3];
  }
  std::vector<Composition> compositions;
  Layout start;
};

TEST(SammonRunTest, StressIsThePlainFormulaOnEveryLevelAndThreadCount) {
  const Awkward set;
  const double plain = PlainStress(set.compositions, set.start);
  for (const simd::Level level : simd::LevelsOfProcessor()) {
    const simd::ScopedLevel limit(level);
    for (const int threads : {1, 3}) {
      const double stress = StartStress(set.compositions, set.start, threads);
      EXPECT_NEAR(stress, plain, 1e-12 * plain) << simd::NameOf(level) << " " << threads;
    }
  }
}

TEST(SammonRunTest, OneIterationIsTheClassicalStepFromThePlainDerivatives) {
  const Awkward set;
  const auto& c = set.compositions;
  const std::size_t n = c.size();
  // The step as Sammon wrote it (without the common factor -2/c), pair by
  // pair, all points from the same layout; pairs of identical compositions
  // and of coincident points do not push.
  // No point steps further than the mean composition distance.
  long double mean = 0;
  for (std::size_t p = 0; p < n; ++p)
    for (std::size_t k = 0; k < p; ++k) {
      long double squared = 0;
      for (int m = 0; m < 19; ++m)
        squared += (long double)(c[p][m] - c[k][m]) * (c[p][m] - c[k][m]);
      mean += std::sqrt(squared);
    }
  mean /= n * (n - 1) / 2.0L;
  Layout expected = set.start;
  for (std::size_t p = 0; p < n; ++p) {
    long double e1[2] = {0, 0}, e2[2] = {0, 0};
    for (std::size_t k = 0; k < n; ++k) {
      long double squared = 0;
      for (int m = 0; m < 19; ++m)
        squared += (long double)(c[p][m] - c[k][m]) * (c[p][m] - c[k][m]);
      const long double a[2] = {set.start.x[p] - set.start.x[k], set.start.y[p] - set.start.y[k]};
      const long double d = std::sqrt(a[0] * a[0] + a[1] * a[1]);
      if (squared == 0 || d == 0) continue;
      const long double target = std::sqrt(squared), dq = target - d, dr = target * d;
      for (int axis = 0; axis < 2; ++axis) {
        e1[axis] += a[axis] * dq / dr;
        e2[axis] += (dq - a[axis] * a[axis] * (1 + dq / d) / d) / dr;
      }
    }
    long double step[2] = {e2[0] != 0 ? e1[0] / std::fabs(e2[0]) : 0,
                           e2[1] != 0 ? e1[1] / std::fabs(e2[1]) : 0};
    const long double length = std::hypot(step[0], step[1]);
    if (length > mean)
      for (long double& s : step) s *= mean / length;
    expected.x[p] += static_cast<double>(0.2L * step[0]);
    expected.y[p] += static_cast<double>(0.2L * step[1]);
  }
  for (const simd::Level level : simd::LevelsOfProcessor()) {
    const simd::ScopedLevel limit(level);
    scale::MapSettings settings;
    settings.iterations = 1;
    const scale::MapResult result = scale::MapCompositions(c, set.start, settings);
    ASSERT_EQ(result.passes, 2) << "the first step was taken back";
    ASSERT_EQ(result.iterations, 1);
    for (std::size_t p = 0; p < n; ++p) {
      EXPECT_NEAR(result.layout.x[p], expected.x[p], 1e-11) << p;
      EXPECT_NEAR(result.layout.y[p], expected.y[p], 1e-11) << p;
    }
    EXPECT_NEAR(result.stress, PlainStress(c, result.layout), 1e-12 * result.stress);
    EXPECT_LT(result.stress, result.startStress);
  }
}

TEST(SammonRunTest, LayoutBytesDoNotDependOnTheThreadCount) {
  // 1,333 points: eleven blocks (an odd number, so one sits each round out)
  // and a partial last one.
  const std::vector<Composition> c = Compositions(1333, 4, 3);
  const Layout start = scale::PrincipalComponentStart(c);
  for (const simd::Level level : simd::LevelsOfProcessor()) {
    const simd::ScopedLevel limit(level);
    scale::MapSettings settings;
    settings.iterations = 8;
    settings.tolerance = 0;
    settings.threads = 1;
    const scale::MapResult one = scale::MapCompositions(c, start, settings);
    for (const int threads : {2, scale::AllThreads()}) {
      settings.threads = threads;
      const scale::MapResult many = scale::MapCompositions(c, start, settings);
      EXPECT_TRUE(SameBytes(one.layout, many.layout)) << threads << " threads";
      EXPECT_EQ(one.stress, many.stress);
      EXPECT_EQ(one.passes, many.passes);
    }
  }
}

TEST(SammonRunTest, LargeBlocksGiveTheSameStressForAnyThreadCount) {
  // Ninety-five blocks: every thread has tiles to run.
  const std::vector<Composition> c = Compositions(12100, 4, 5);
  const Layout start = scale::RandomStart(c, 2);
  for (const simd::Level level : simd::LevelsOfProcessor()) {
    const simd::ScopedLevel limit(level);
    const double one = StartStress(c, start, 1);
    const double all = StartStress(c, start, scale::AllThreads());
    EXPECT_EQ(one, all) << simd::NameOf(level);
  }
}

TEST(SammonRunTest, RunsLowerTheErrorAndStopAsTold) {
  const std::vector<Composition> c = Compositions(200, 4, 9);
  const Layout start = scale::RandomStart(c, 1);
  scale::MapSettings settings;
  settings.iterations = 40;
  settings.tolerance = 0;
  std::vector<double> reported;
  const scale::MapResult full = scale::MapCompositions(
      c, start, settings, [&](const scale::IterationReport& r) { reported.push_back(r.stress); });
  EXPECT_EQ(full.iterations, 40);
  ASSERT_EQ(reported.size(), 40u);
  for (std::size_t k = 1; k < reported.size(); ++k) EXPECT_LE(reported[k], reported[k - 1]);
  EXPECT_EQ(reported.back(), full.stress);
  EXPECT_LT(full.stress, 0.8 * full.startStress);

  settings.tolerance = 0.5;  // any step lowers the error by less than half of it
  const scale::MapResult early = scale::MapCompositions(c, start, settings);
  EXPECT_LT(early.iterations, 40);
  EXPECT_GE(early.iterations, 1);

  settings.iterations = 0;
  const scale::MapResult none = scale::MapCompositions(c, start, settings);
  EXPECT_TRUE(SameBytes(none.layout, start));
  EXPECT_EQ(none.stress, none.startStress);
}

TEST(SammonRunTest, RefusesSetsWithoutTwoDistinctCompositions) {
  const std::vector<Composition> c = Compositions(3, 1, 4);
  const std::vector<std::vector<Composition>> refused{{c[0]}, {c[0], c[0], c[0]}, {}};
  for (const auto& set : refused) {
    Layout start{std::vector<double>(set.size(), 0.0), std::vector<double>(set.size(), 0.0)};
    EXPECT_THROW(scale::MapCompositions(set, start, {}), scale::MappingRefused) << set.size();
  }
  // Two distinct among repeats are enough. A start with every point at one
  // place gives no pair a direction to push in: the run ends at once.
  const std::vector<Composition> two{c[0], c[0], c[1]};
  const Layout same{{0, 0, 0}, {0, 0, 0}};
  scale::MapSettings settings;
  settings.tolerance = 0;
  const scale::MapResult stuck = scale::MapCompositions(two, same, settings);
  EXPECT_EQ(stuck.passes, 1);
  EXPECT_EQ(stuck.stress, 1.0);  // every term is D*, over the sum of D*
  const scale::MapResult result = scale::MapCompositions(two, {{0, 0, 1}, {0, 0, 0}}, settings);
  EXPECT_LT(result.stress, 1e-6);  // twins together, the other its distance away
}

TEST(SammonRunTest, RefusesStartsItCannotTake) {
  const std::vector<Composition> c = Compositions(3, 1, 4);
  const std::vector<Layout> starts{{{0, 1}, {0, 1}},
                                   {{0, 1, NAN}, {0, 1, 2}},
                                   {{0, 1, 2}, {0, INFINITY, 2}},
                                   {{0, 1, 2e30}, {0, 1, 2}}};
  for (const Layout& start : starts)
    EXPECT_THROW(scale::MapCompositions(c, start, {}), std::invalid_argument);
}

}  // namespace
