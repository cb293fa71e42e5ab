#include "scale/placing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>

#include "scale/kernels/kernel_table.h"
#include "scale/kernels/placing_kernels.h"
#include "scale/landmark_map.h"
#include "scale/landmarks.h"
#include "scale/starts.h"
#include "scale/tile_sums.h"
#include "scale/worker_pool.h"
#include "scale_fixtures.h"
#include "simd/simd_level.h"

namespace {

using scale::Composition;

struct FinishedMap {
  FinishedMap() : compositions(scale_tests::Compositions(240, 4, 21)) {
    scale::MapSettings settings;
    settings.iterations = 300;
    settings.tolerance = 0;
    settings.threads = 4;
    layout =
        scale::MapCompositions(compositions, scale::PrincipalComponentStart(compositions), settings)
            .layout;
  }
  std::vector<Composition> compositions;
  scale::Layout layout;
};

TEST(PlacingTest, AMemberOfTheMapLandsNextToItself) {
  const FinishedMap finished;
  double extent = 0;
  for (std::size_t a = 0; a < 240; ++a)
    for (std::size_t b = 0; b < a; ++b)
      extent = std::max(extent, std::hypot(finished.layout.x[a] - finished.layout.x[b],
                                           finished.layout.y[a] - finished.layout.y[b]));
  for (const simd::Level level : simd::LevelsOfProcessor()) {
    const simd::ScopedLevel limit(level);
    const scale::FixedMap map(finished.compositions, finished.layout);
    scale::Placer placer(map, {});
    for (std::size_t k = 0; k < 240; k += 7) {
      const scale::Placement placed = placer.Place(finished.compositions[k]);
      EXPECT_EQ(placed.nearest, k);
      EXPECT_LT(std::hypot(placed.x - finished.layout.x[k], placed.y - finished.layout.y[k]),
                0.01 * extent)
          << simd::NameOf(level) << " " << k;
    }
  }
}

TEST(PlacingTest, PlacementsDependOnThePointAndTheMapAlone) {
  const FinishedMap finished;
  const std::vector<Composition> points = scale_tests::Compositions(300, 4, 99);
  for (const simd::Level level : simd::LevelsOfProcessor()) {
    const simd::ScopedLevel limit(level);
    const scale::FixedMap map(finished.compositions, finished.layout);
    const std::vector<scale::Placement> one = scale::PlaceAll(map, points, {}, 1);
    const std::vector<scale::Placement> all = scale::PlaceAll(map, points, {}, scale::AllThreads());
    // The same point alone, last of a batch, gives the same bytes as well.
    scale::Placer placer(map, {});
    const scale::Placement alone = placer.Place(points[123]);
    EXPECT_EQ(alone.x, one[123].x);
    EXPECT_EQ(alone.y, one[123].y);
    for (std::size_t k = 0; k < points.size(); ++k) {
      EXPECT_EQ(one[k].x, all[k].x);
      EXPECT_EQ(one[k].y, all[k].y);
      EXPECT_TRUE(std::isfinite(one[k].x) && std::isfinite(one[k].y));
    }
  }
}

TEST(PlacingTest, TheWideLevelsFindTheSameNearestPoints) {
  if (simd::WidestLevel() < simd::Level::Avx2) GTEST_SKIP() << "no AVX2 with FMA on this processor";
  const FinishedMap finished;
  const simd::ScopedLevel widest(simd::WidestLevel());
  const scale::FixedMap wide(finished.compositions, finished.layout);
  const simd::ScopedLevel narrowest(simd::Level::Portable);
  const scale::FixedMap portable(finished.compositions, finished.layout);
  EXPECT_EQ(wide.level(), simd::WidestLevel());
  EXPECT_EQ(portable.level(), simd::Level::Portable);
  scale::Placer a(wide, {}), b(portable, {});
  for (const Composition& point : scale_tests::Compositions(50, 4, 5)) {
    const scale::Placement p = a.Place(point), q = b.Place(point);
    EXPECT_EQ(p.nearest, q.nearest);
    EXPECT_NEAR(p.x, q.x, 1e-6);
    EXPECT_NEAR(p.y, q.y, 1e-6);
  }
}

bool SameBytes(const scale::PointSums& a, const scale::PointSums& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// The portable kernels as plain scalar code takes them: each squared
// composition distance component after component, each fixed point's terms
// by the formulas in double precision, every sum fixed point after fixed
// point; identical compositions leave the sums, coincident points add their
// error alone.
std::size_t ScalarTargetRow(const scale::FixedPoints& map, const Composition& point,
                            double* target) {
  std::size_t nearest = 0;
  double nearestSquare = 0;
  for (std::size_t k = 0; k < map.stride; ++k) {
    double sum = 0;
    for (int m = 0; m < scale::kDistanceComponents; ++m) {
      const double difference = map.blocks[scale::ComponentAt(k, m)] - point[m];
      sum += difference * difference;
    }
    target[k] = k < map.count && sum > scale::kIdenticalSquare ? std::sqrt(sum) : 0.0;
    if (k < map.count && (k == 0 || sum < nearestSquare)) {
      nearest = k;
      nearestSquare = sum;
    }
  }
  return nearest;
}

scale::PointSums ScalarPlacingSums(const scale::FixedPoints& map, const double* target, double x,
                                   double y) {
  scale::PointSums sums;
  for (std::size_t k = 0; k < map.count; ++k) {
    if (target[k] == 0) continue;
    const double dx = x - map.x[k];
    const double dy = y - map.y[k];
    const double squared = dx * dx + dy * dy;
    if (squared <= scale::kCoincidentSquare) {
      sums.stress += target[k];
      continue;
    }
    const double d = std::sqrt(squared);
    const double inv = 1.0 / (target[k] * d * squared);
    const double dq = target[k] - d;
    const double t = dq * (squared * inv);
    const double w = target[k] * inv;
    sums.stress += dq * t * d;
    sums.e1x += dx * t;
    sums.e1y += dy * t;
    sums.e2x += t - dx * dx * w;
    sums.e2y += t - dy * dy * w;
  }
  return sums;
}

// A map of count fixed points that ends where it may end inside a vector:
// identical compositions (the nearest is the first of equals, and such pairs
// leave the sums), two fixed points at one place; and what is placed into it,
// new compositions and copies of the map's own.
struct AwkwardMap {
  explicit AwkwardMap(std::size_t count) : c(scale_tests::Compositions(count, 4, count)) {
    if (count >= 3) c[count - 1] = c[0];
    if (count >= 8) c[count / 2] = c[1];
    layout = scale::RandomStart(c, count);
    if (count >= 4) {
      layout.x[2] = layout.x[3];
      layout.y[2] = layout.y[3];
    }
    placed = scale_tests::Compositions(12, 4, 1000 + count);
    for (const std::size_t k : {std::size_t{0}, count - 1, count / 2, count - 1 - count / 3})
      placed.push_back(c[k]);
  }
  std::vector<Composition> c;
  scale::Layout layout;
  std::vector<Composition> placed;
};

struct PlacingKernels {
  std::size_t (*targetRow)(const scale::FixedPoints&, const Composition&, double*);
  scale::PointSums (*sums)(const scale::FixedPoints&, const double*, double, double);
};

struct Compared {
  double stress = 0;
  int coincident = 0;  // placings on top of a fixed point of distinct composition
  std::size_t farthestNearest = 0;
};

// The target rows, nearest points and sums of two kernel sets byte for byte,
// for each point placed, from each fixed point's position and from between
// two of them.
Compared CompareKernels(const AwkwardMap& set, PlacingKernels expected, PlacingKernels actual) {
  const std::size_t count = set.c.size();
  const scale::FixedMap map(set.c, set.layout);
  const scale::FixedPoints points = map.points();
  std::vector<double> before(map.stride(), -1.0), after(map.stride(), -2.0);
  Compared compared;
  for (const Composition& point : set.placed) {
    const std::size_t nearest = expected.targetRow(points, point, before.data());
    compared.farthestNearest = std::max(compared.farthestNearest, nearest);
    EXPECT_EQ(actual.targetRow(points, point, after.data()), nearest);
    EXPECT_TRUE(scale_tests::SameBytes(before, after));
    for (std::size_t k = 0; k < count; ++k) {
      const double x = set.layout.x[k], y = set.layout.y[k];
      const double midX = 0.5 * (x + set.layout.x[count - 1 - k]);
      const double midY = 0.5 * (y + set.layout.y[count - 1 - k]) + 0.01;
      for (const auto& [atX, atY] : {std::pair{x, y}, std::pair{midX, midY}}) {
        const scale::PointSums a = expected.sums(points, before.data(), atX, atY);
        const scale::PointSums b = actual.sums(points, after.data(), atX, atY);
        EXPECT_TRUE(SameBytes(a, b)) << "at " << k << ": " << a.e1x << " " << b.e1x;
        compared.stress += a.stress;
        compared.coincident += before[k] != 0 && atX == x;
      }
    }
  }
  return compared;
}

// The portable kernels take fixed points two to a register and promise
// plain scalar code's bits and nearest points, on maps that end inside a pair
// or a block of eight, with a nearest point found in a later block.
TEST(PlacingTest, ThePortableKernelsGiveTheScalarBits) {
  for (const std::size_t count : {1, 2, 3, 7, 8, 9, 17, 30, 301}) {
    SCOPED_TRACE("map of " + std::to_string(count));
    const Compared compared =
        CompareKernels(AwkwardMap(count), {ScalarTargetRow, ScalarPlacingSums},
                       {scale::TargetRowPortable, scale::PlacingSumsPortable});
    EXPECT_GT(compared.stress, 0.0);
    EXPECT_GT(compared.coincident, 0);
    if (count > 16) {
      EXPECT_GE(compared.farthestNearest, 8u);
    }
  }
}

// The eight-lane kernels promise the four-lane kernels' bits and nearest
// points, on maps that end inside a vector of four or of eight.
TEST(PlacingTest, EightLanesGiveTheFourLaneBits) {
  if (simd::WidestLevel() < simd::Level::Avx512) GTEST_SKIP() << "no AVX-512F on this processor";
  for (const std::size_t count : {1, 3, 4, 5, 8, 9, 17, 301}) {
    SCOPED_TRACE("map of " + std::to_string(count));
    const Compared compared =
        CompareKernels(AwkwardMap(count), {scale::TargetRowWide, scale::PlacingSumsWide},
                       {scale::TargetRowWideEight, scale::PlacingSumsWideEight});
    EXPECT_GT(compared.stress, 0.0);
  }
}

// Whole placings, many Newton steps each, give the same bytes on either
// form of the wide kernels; and the AVX-512 level takes the eight-lane form.
TEST(PlacingTest, EightLanePlacingsAreTheFourLanePlacings) {
  if (simd::WidestLevel() < simd::Level::Avx512) GTEST_SKIP() << "no AVX-512F on this processor";
  const FinishedMap finished;
  const std::size_t count = 237;  // ends inside a vector of eight
  const std::vector<Composition> c(finished.compositions.begin(),
                                   finished.compositions.begin() + count);
  scale::Layout layout;
  layout.x.assign(finished.layout.x.begin(), finished.layout.x.begin() + count);
  layout.y.assign(finished.layout.y.begin(), finished.layout.y.begin() + count);
  std::vector<Composition> points = scale_tests::Compositions(400, 4, 77);
  points.insert(points.end(), c.begin(), c.begin() + 20);
  const simd::ScopedLevel fourLanes(simd::Level::Avx2);
  const scale::FixedMap four(c, layout);
  const simd::ScopedLevel eightLanes(simd::Level::Avx512);
  const scale::FixedMap eight(c, layout);
  EXPECT_EQ(scale::KernelsOf(four.level()).placingSums, &scale::PlacingSumsWide);
  EXPECT_EQ(scale::KernelsOf(four.level()).targetRow, &scale::TargetRowWide);
  EXPECT_EQ(scale::KernelsOf(eight.level()).placingSums, &scale::PlacingSumsWideEight);
  EXPECT_EQ(scale::KernelsOf(eight.level()).targetRow, &scale::TargetRowWideEight);
  const std::vector<scale::Placement> a = scale::PlaceAll(four, points, {}, scale::AllThreads());
  const std::vector<scale::Placement> b = scale::PlaceAll(eight, points, {}, scale::AllThreads());
  int steps = 0;
  for (std::size_t k = 0; k < points.size(); ++k) {
    EXPECT_EQ(std::memcmp(&a[k].x, &b[k].x, sizeof a[k].x), 0) << k;
    EXPECT_EQ(std::memcmp(&a[k].y, &b[k].y, sizeof a[k].y), 0) << k;
    EXPECT_EQ(a[k].nearest, b[k].nearest) << k;
    EXPECT_EQ(a[k].iterations, b[k].iterations) << k;
    steps += a[k].iterations;
  }
  EXPECT_GT(steps, 2 * static_cast<int>(points.size()));
}

TEST(LandmarksTest, ASeededSampleInAscendingOrder) {
  const std::vector<std::size_t> all = scale::ChooseLandmarks(10, 20, 1);
  EXPECT_EQ(all, (std::vector<std::size_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  const std::vector<std::size_t> some = scale::ChooseLandmarks(100000, 500, 7);
  ASSERT_EQ(some.size(), 500u);
  for (std::size_t k = 1; k < some.size(); ++k) EXPECT_LT(some[k - 1], some[k]);
  EXPECT_LT(some.back(), 100000u);
  EXPECT_GT(some.back(), 90000u);  // spread over the whole set
  EXPECT_LT(some.front(), 10000u);
  EXPECT_EQ(some, scale::ChooseLandmarks(100000, 500, 7));
  EXPECT_NE(some, scale::ChooseLandmarks(100000, 500, 8));
}

TEST(LandmarksTest, LandmarkMapsKeepTheLandmarksRunAndPlaceTheRest) {
  const std::vector<Composition> set = scale_tests::Compositions(400, 4, 3);
  const std::vector<std::size_t> landmarks = scale::ChooseLandmarks(set.size(), 100, 5);
  std::vector<Composition> chosen;
  for (const std::size_t k : landmarks) chosen.push_back(set[k]);
  scale::MapSettings settings;
  settings.threads = 3;
  const scale::Layout start = scale::PrincipalComponentStart(chosen);
  const scale::MapResult direct = scale::MapCompositions(chosen, start, settings);
  const scale::MapResult through = scale::MapThroughLandmarks(set, landmarks, start, settings, {});
  ASSERT_EQ(through.layout.x.size(), set.size());
  for (std::size_t k = 0; k < landmarks.size(); ++k) {
    EXPECT_EQ(through.layout.x[landmarks[k]], direct.layout.x[k]);
    EXPECT_EQ(through.layout.y[landmarks[k]], direct.layout.y[k]);
  }
  const scale::FixedMap map(chosen, direct.layout);
  scale::Placer placer(map, {});
  const scale::Placement other = placer.Place(set[1]);  // not a landmark of this seed
  ASSERT_FALSE(std::binary_search(landmarks.begin(), landmarks.end(), std::size_t{1}));
  EXPECT_EQ(through.layout.x[1], other.x);
  EXPECT_EQ(through.layout.y[1], other.y);
}

}  // namespace
