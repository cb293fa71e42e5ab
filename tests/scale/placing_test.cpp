#include "scale/placing.h"

#include <gtest/gtest.h>

#include <cmath>

#include "scale/landmark_map.h"
#include "scale/landmarks.h"
#include "scale/starts.h"
#include "scale/worker_pool.h"
#include "scale_fixtures.h"

namespace {

using scale::Composition;

struct FinishedMap {
  FinishedMap() : compositions(scale_tests::Compositions(240, 4, 21)) {
    scale::MapSettings settings;
    settings.iterations = 300;
    settings.tolerance = 0;
    settings.path = scale::DefaultKernelPath();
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
  for (const scale::KernelPath path : scale_tests::Paths()) {
    const scale::FixedMap map(finished.compositions, finished.layout, path);
    scale::Placer placer(map, {});
    for (std::size_t k = 0; k < 240; k += 7) {
      const scale::Placement placed = placer.Place(finished.compositions[k]);
      EXPECT_EQ(placed.nearest, k);
      EXPECT_LT(std::hypot(placed.x - finished.layout.x[k], placed.y - finished.layout.y[k]),
                0.01 * extent)
          << k;
    }
  }
}

TEST(PlacingTest, PlacementsDependOnThePointAndTheMapAlone) {
  const FinishedMap finished;
  const std::vector<Composition> points = scale_tests::Compositions(300, 4, 99);
  for (const scale::KernelPath path : scale_tests::Paths()) {
    const scale::FixedMap map(finished.compositions, finished.layout, path);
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

TEST(PlacingTest, TheWidePathFindsTheSameNearestPoints) {
  if (!scale::WideKernelsAvailable()) GTEST_SKIP() << "no AVX2 with FMA on this processor";
  const FinishedMap finished;
  const scale::FixedMap wide(finished.compositions, finished.layout, scale::KernelPath::Wide);
  const scale::FixedMap portable(finished.compositions, finished.layout,
                                 scale::KernelPath::Portable);
  scale::Placer a(wide, {}), b(portable, {});
  for (const Composition& point : scale_tests::Compositions(50, 4, 5)) {
    const scale::Placement p = a.Place(point), q = b.Place(point);
    EXPECT_EQ(p.nearest, q.nearest);
    EXPECT_NEAR(p.x, q.x, 1e-6);
    EXPECT_NEAR(p.y, q.y, 1e-6);
  }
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
  settings.path = scale::DefaultKernelPath();
  settings.threads = 3;
  const scale::Layout start = scale::PrincipalComponentStart(chosen);
  const scale::MapResult direct = scale::MapCompositions(chosen, start, settings);
  const scale::MapResult through = scale::MapThroughLandmarks(set, landmarks, start, settings, {});
  ASSERT_EQ(through.layout.x.size(), set.size());
  for (std::size_t k = 0; k < landmarks.size(); ++k) {
    EXPECT_EQ(through.layout.x[landmarks[k]], direct.layout.x[k]);
    EXPECT_EQ(through.layout.y[landmarks[k]], direct.layout.y[k]);
  }
  const scale::FixedMap map(chosen, direct.layout, settings.path);
  scale::Placer placer(map, {});
  const scale::Placement other = placer.Place(set[1]);  // not a landmark of this seed
  ASSERT_FALSE(std::binary_search(landmarks.begin(), landmarks.end(), std::size_t{1}));
  EXPECT_EQ(through.layout.x[1], other.x);
  EXPECT_EQ(through.layout.y[1], other.y);
}

}  // namespace
