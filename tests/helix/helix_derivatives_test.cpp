/*
 * Checks the partial derivatives of the mapping error, the single coordinate step built from them,
 * and the passes that apply that step to a range of slots. The derivatives are compared with
 * finite differences of ComputeError, and the passes with a replay made by hand from the same
 * functions. The remaining tests cover cases where a derivative or a step has no value, in which
 * the coordinate must stay as it was and finite. Input distances have to be computed before
 * derivatives are asked for.
 */
#include "helix/helix_derivatives.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "helix/helix_error.h"
#include "helix/helix_geometry.h"
#include "helix/helix_mapping.h"
#include "helix_test_support.h"

namespace {

using helix::Extended;

// The starting layout with the input distances of the full helix.
helix::HelixModel ReadyModel() {
  // The order matters: a new model has every helix slot at the origin, so distances taken before
  // InitialiseModel would all be 0.
  helix::HelixModel model;
  helix::InitialiseModel(model);
  helix::ComputeInputDistances(model, 50);
  return model;
}

// Gives the error with one coordinate of slot p replaced. The model comes by value, so the
// caller's layout stays as it was and can be probed again.
Extended ErrorAt(helix::HelixModel model, int p, bool alongX, Extended value) {
  (alongX ? model.position[p].x : model.position[p].y) = value;
  helix::ComputeError(model, 50);
  return model.error;
}

TEST(HelixDerivativesTest, AreThePartialDerivativesOfTheError) {
  const helix::HelixModel model = ReadyModel();
  // The step of the central differences. The second difference divides by h * h = 1e-10, which
  // magnifies rounding far more than the division by 2 * h, so its tolerance is 1e-4 where the
  // first has 1e-8.
  const Extended h = 1e-5L;
  for (const int p : {0, 24, 50}) {
    for (const bool alongX : {true, false}) {
      SCOPED_TRACE(testing::Message() << "slot " << p << (alongX ? " x" : " y"));
      const Extended a = alongX ? model.position[p].x : model.position[p].y;
      const Extended below = ErrorAt(model, p, alongX, a - h);
      const Extended at = ErrorAt(model, p, alongX, a);
      const Extended above = ErrorAt(model, p, alongX, a + h);
      const auto first =
          alongX ? helix::FirstDerivativeX(model, p, 50) : helix::FirstDerivativeY(model, p, 50);
      const auto second =
          alongX ? helix::SecondDerivativeX(model, p, 50) : helix::SecondDerivativeY(model, p, 50);
      // Both optionals are dereferenced next, so an empty one has to end the test here.
      ASSERT_TRUE(first && second);
      EXPECT_NEAR(static_cast<double>(*first), static_cast<double>((above - below) / (2 * h)),
                  1e-8);
      EXPECT_NEAR(static_cast<double>(*second),
                  static_cast<double>((above - 2 * at + below) / (h * h)), 1e-4);
    }
  }
}

TEST(HelixDerivativesTest, SumOnlyOverTheActiveSlots) {
  helix::HelixModel model = ReadyModel();
  const auto all = helix::FirstDerivativeX(model, 3, 50);
  model.position[50] = {1e6L, 1e6L};  // beyond lastActive 49: not seen
  // This also rescales the distances by the largest one among slots 0 to 49, so the two
  // derivatives may differ for that reason as well as for the missing term.
  helix::ComputeInputDistances(model, 49);
  const auto fifty = helix::FirstDerivativeX(model, 3, 49);
  ASSERT_TRUE(all && fifty);
  EXPECT_NE(*all, *fifty);
  // Now nothing but slot 50 changes, so an equal derivative shows that it has no part in the sum
  // up to slot 49.
  model.position[50] = {-5, 3};
  EXPECT_EQ(helix::FirstDerivativeX(model, 3, 49), fifty);
}

// The step is coordinate - factor * first / |second|: 1 - 0.5 * 2 / 4 = 0.75, and with a factor of
// -1 it is 1 + 2 / 4 = 1.5. There is no result when a derivative is missing, the second one is 0,
// or the new coordinate passes the limit.
TEST(HelixDerivativesTest, StepDividesByTheSizeOfTheSecondDerivative) {
  struct Case {
    Extended coordinate, factor;
    std::optional<Extended> first, second, expected;
  };
  // Stepping from limit by -limit would reach 2 * limit and gives nothing, while stepping by
  // +limit lands on 0, which is in range.
  const Extended limit = helix::kCoordinateLimit;
  const Case cases[] = {
      {1.0L, 0.5L, 2.0L, 4.0L, 0.75L},
      {1.0L, 0.5L, 2.0L, -4.0L, 0.75L},  // a negative curvature still steps downhill
      {1.0L, -1.0L, 2.0L, 4.0L, 1.5L},
      {1.0L, 0.0L, 2.0L, 4.0L, 1.0L},
      {1.0L, 0.5L, 2.0L, 0.0L, std::nullopt},  // a zero second derivative
      {1.0L, 0.5L, 2.0L, -0.0L, std::nullopt},
      {1.0L, 0.0L, 0.0L, 0.0L, std::nullopt},
      {1.0L, 0.5L, std::nullopt, 4.0L, std::nullopt},  // coincident points
      {1.0L, 0.5L, 2.0L, std::nullopt, std::nullopt},
      {0.0L, 1e38L, 1e300L, 1e-300L, std::nullopt},  // beyond the range of a double
      {limit, 1.0L, -limit, 1.0L, std::nullopt},
      {limit, 1.0L, limit, 1.0L, 0.0L},
      {-limit, 1.0L, -limit / 2, 1.0L, -limit / 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.coordinate << " " << c.factor);
    EXPECT_EQ(helix::SteppedCoordinate(c.coordinate, c.factor, c.first, c.second), c.expected);
  }
}

TEST(HelixDerivativesTest, OnePassMovesYBeforeXInPlace) {
  helix::HelixModel model = ReadyModel();
  // Copied before IteratePoints changes the model, so both start from the same layout.
  helix::HelixModel replay = model;
  helix::MappingSettings settings;
  settings.iterations = 0;
  settings.learningFactor = 0.7L;
  const Extended factor = settings.learningFactor;
  helix::IteratePoints(model, settings, 0, 50);
  // Each result is written back at once: the x derivatives of slot p already see its new y, and
  // slot p + 1 sees both moves. Collecting all the steps first and applying them together would
  // give another layout.
  for (int p = 0; p <= 50; ++p) {
    helix::PlanePoint& point = replay.position[p];
    point.y = *helix::SteppedCoordinate(point.y, factor, helix::FirstDerivativeY(replay, p, 50),
                                        helix::SecondDerivativeY(replay, p, 50));
    point.x = *helix::SteppedCoordinate(point.x, factor, helix::FirstDerivativeX(replay, p, 50),
                                        helix::SecondDerivativeX(replay, p, 50));
  }
  helixtest::ExpectSamePositions(model, replay, 0, 50);
}

TEST(HelixDerivativesTest, PassesAreNumberedZeroToIterations) {
  struct Case {
    std::int16_t iterations;
    int passes;
  };
  // Pass numbers run from 0 up to and including iterations, so 3 makes the four passes 0, 1, 2 and
  // 3, and a negative count makes none.
  for (const Case c : {Case{-5, 0}, Case{-1, 0}, Case{0, 1}, Case{3, 4}}) {
    SCOPED_TRACE(c.iterations);
    helix::HelixModel model = ReadyModel();
    helix::HelixModel replay = model;
    helix::MappingSettings settings;
    settings.iterations = c.iterations;
    helix::IteratePoints(model, settings, 0, 50);
    settings.iterations = 0;
    // Repeating a one-pass call must equal a single longer call, so a pass may hand nothing to the
    // next one except the model itself.
    for (int pass = 0; pass < c.passes; ++pass) helix::IteratePoints(replay, settings, 0, 50);
    helixtest::ExpectSamePositions(model, replay, 0, 50);
  }
}

TEST(HelixDerivativesTest, ALeftOutPointNeitherMovesNorActs) {
  helix::HelixModel model;
  helix::InitialiseModel(model);
  // Distances cover slots 0 to 49, matching createMissingPoint = 1, which keeps slot 50 out even
  // though the calls below ask for slots 0 to 50.
  helix::ComputeInputDistances(model, 49);
  helix::MappingSettings settings;
  settings.createMissingPoint = 1;
  settings.iterations = 0;
  helix::HelixModel moved = model;
  helix::IteratePoints(moved, settings, 0, 50);
  EXPECT_EQ(moved.position[50].x, model.position[50].x);
  EXPECT_EQ(moved.position[50].y, model.position[50].y);
  EXPECT_NE(moved.position[49].x, model.position[49].x);
  // The model itself has not been moved yet. Running it with slot 50 far away must put slot 49 at
  // the same x as before, which shows that slot 50 exerts no pull.
  model.position[50] = {123, 456};
  helix::IteratePoints(model, settings, 0, 50);
  EXPECT_EQ(moved.position[49].x, model.position[49].x);
}

TEST(HelixDerivativesTest, CoincidentPlanePointsSkipTheirSteps) {
  helix::HelixModel model = ReadyModel();
  // Slots 3 and 7 now lie at distance 0, which leaves the derivatives of both without a value.
  // Slot 4 coincides with neither and keeps its own.
  model.position[7] = model.position[3];
  EXPECT_FALSE(helix::FirstDerivativeX(model, 3, 50));
  EXPECT_FALSE(helix::SecondDerivativeY(model, 7, 50));
  EXPECT_TRUE(helix::FirstDerivativeX(model, 4, 50));
  const helix::PlanePoint shared = model.position[3];
  helix::MappingSettings settings;
  settings.iterations = 0;
  helix::IteratePoints(model, settings, 3, 3);
  EXPECT_EQ(model.position[3].x, shared.x);
  EXPECT_EQ(model.position[3].y, shared.y);
}

TEST(HelixDerivativesTest, AStartFromCoincidentPointsStaysFinite) {
  helix::HelixModel model;
  helix::InitialiseModel(model);
  // Start lays the points out from initialPosition, so the overlap has to be made there; a change
  // to position would be overwritten.
  model.initialPosition[7] = model.initialPosition[3];
  model.initialPosition[40] = model.initialPosition[3];
  const helix::MappingSettings settings;
  helixtest::Start(model, settings);
  helixtest::ExpectAllFinite(model);
  EXPECT_GT(model.error, 0.0L);
}

TEST(HelixDerivativesTest, AZeroSecondDerivativeSkipsThatStep) {
  // Every other slot straight above slot 0 at exactly its input distance:
  // along x, both derivatives of slot 0 are 0.
  helix::HelixModel model = ReadyModel();
  model.position[0] = {0.25L, 0};
  // With equal x the differences along x are 0, and with y equal to the input distance no pair
  // with slot 0 has an error. Both parts are needed to bring the second derivative along x to
  // exactly 0.
  for (int j = 1; j <= 50; ++j) model.position[j] = {0.25L, model.distance[0][j]};
  ASSERT_EQ(helix::SecondDerivativeX(model, 0, 50), 0.0L);
  ASSERT_EQ(helix::FirstDerivativeY(model, 0, 50), 0.0L);
  // Along y the step does exist, but its first derivative is 0, so it moves the point by nothing
  // and y stays 0.
  ASSERT_NE(helix::SecondDerivativeY(model, 0, 50), 0.0L);
  helix::MappingSettings settings;
  settings.iterations = 0;
  helix::IteratePoints(model, settings, 0, 0);
  EXPECT_EQ(model.position[0].x, 0.25L);
  EXPECT_EQ(model.position[0].y, 0.0L);
}

TEST(HelixDerivativesTest, ExtremeLearningFactorsKeepEverythingFinite) {
  // A negative factor turns the step uphill and 3 overshoots; the huge ones ask for coordinates
  // past the limit, where SteppedCoordinate gives no value.
  for (const Extended factor : {1.7e38L, -1.7e38L, 1e-38L, -1.0L, 3.0L}) {
    SCOPED_TRACE(factor);
    helix::HelixModel model;
    helix::InitialiseModel(model);
    helix::MappingSettings settings;
    settings.learningFactor = factor;
    helixtest::Start(model, settings);
    for (const auto& point : model.position) {
      EXPECT_TRUE(std::isfinite(point.x));
      EXPECT_TRUE(std::isfinite(point.y));
    }
    EXPECT_TRUE(std::isfinite(model.error));
  }
}

TEST(HelixDerivativesTest, NoDistanceSumLeavesTheDerivativesUndefined) {
  helix::HelixModel model;  // every helix slot at the origin
  helix::ComputeInputDistances(model, 50);
  model.position[1] = {1, 0};
  EXPECT_FALSE(helix::FirstDerivativeX(model, 0, 50));
  EXPECT_FALSE(helix::SecondDerivativeX(model, 0, 50));
  // With all input distances 0 their sum is 0 too, and the error is then reported as 0 instead of
  // a quotient by that sum.
  helix::ComputeError(model, 50);
  EXPECT_EQ(model.error, 0.0L);
}

}  // namespace
