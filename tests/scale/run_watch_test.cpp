/*
 * Checks that watching a landmark run through callbacks and a stop flag leaves its result
 * unchanged, and that a set flag ends both mapping and placing with scale::Stopped. The first test
 * runs the same inputs twice, bare and then watched, and compares the two results. The second
 * needs a finished map before it can try placing, so it detaches the flag for one small run in
 * between.
 */
#include "scale/run_watch.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <vector>

#include "scale/landmark_map.h"
#include "scale/landmarks.h"
#include "scale/starts.h"
#include "scale_fixtures.h"

namespace {

using scale::Composition;

// Sizes are compared first, so memcmp stays within both vectors. Bytes are stricter than ==, which
// takes 0.0 and -0.0 as equal.
bool SameBits(const scale::Layout& a, const scale::Layout& b) {
  return a.x.size() == b.x.size() && a.y.size() == b.y.size() &&
         std::memcmp(a.x.data(), b.x.data(), a.x.size() * sizeof(double)) == 0 &&
         std::memcmp(a.y.data(), b.y.data(), a.y.size() * sizeof(double)) == 0;
}

// Followed, with a stop flag that is never set, a landmark map gives the
// bytes it gives unwatched, and its placed counts run from 0 to all others.
TEST(RunWatchTest, AWatchedRunGivesTheSameBytesAndCountsEveryPlacedPoint) {
  const std::vector<Composition> set = scale_tests::Compositions(3000, 4, 7);
  const std::vector<std::size_t> landmarks = scale::ChooseLandmarks(set.size(), 200, 5);
  std::vector<Composition> chosen;
  for (const std::size_t k : landmarks) chosen.push_back(set[k]);
  const scale::Layout start = scale::PrincipalComponentStart(chosen);
  scale::MapSettings settings;
  settings.threads = 4;
  const scale::MapResult plain = scale::MapThroughLandmarks(set, landmarks, start, settings, {});
  const std::atomic<bool> never{false};
  settings.stop = &never;
  std::mutex guard;
  std::vector<std::size_t> counts;
  int iterations = 0;
  const scale::MapResult watched = scale::MapThroughLandmarks(
      set, landmarks, start, settings, {}, [&](const scale::IterationReport&) { ++iterations; },
      [&](std::size_t placed) {
        // The run has four threads; the lock keeps the vector whole if reports come from more than
        // one.
        const std::lock_guard lock(guard);
        counts.push_back(placed);
      });
  EXPECT_TRUE(SameBits(watched.layout, plain.layout));
  EXPECT_EQ(watched.stress, plain.stress);
  EXPECT_EQ(iterations, plain.iterations);
  ASSERT_GE(counts.size(), 2u);
  EXPECT_EQ(counts.front(), 0u);
  // Landmarks are not placed: with 200 of them among 3000 compositions the last count is 2800.
  EXPECT_EQ(counts.back(), set.size() - landmarks.size());
  for (std::size_t k = 1; k < counts.size(); ++k) EXPECT_LE(counts[k - 1], counts[k]);
}

TEST(RunWatchTest, ASetStopEndsMappingAndPlacingWithStopped) {
  const std::vector<Composition> set = scale_tests::Compositions(600, 4, 9);
  const std::atomic<bool> stop{true};
  scale::MapSettings settings;
  settings.stop = &stop;
  EXPECT_THROW(scale::MapCompositions(set, scale::PrincipalComponentStart(set), settings),
               scale::Stopped);
  // The flag itself stays true. Without it this run can finish and give the layout that FixedMap
  // takes with the same 100 compositions.
  settings.stop = nullptr;
  const scale::MapResult map = scale::MapCompositions(
      std::vector<Composition>(set.begin(), set.begin() + 100),
      scale::PrincipalComponentStart(std::vector<Composition>(set.begin(), set.begin() + 100)),
      settings);
  const scale::FixedMap fixed(std::vector<Composition>(set.begin(), set.begin() + 100), map.layout);
  EXPECT_THROW(scale::PlaceAll(fixed, set, {}, 3, {.stop = &stop}), scale::Stopped);
}

}  // namespace
