#include "core/distances.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/data_set.h"
#include "core/mapping_probes.h"
#include "core/mapping_state.h"
#include "reference/random_data_set.h"

namespace {

using core::Extended;
using core::Real6;

// True when r is the Real6 value nearest to target: no neighbour is closer.
bool IsNearestReal6(Real6 r, Extended target) {
  int exponent = 0;
  std::frexp(r.value(), &exponent);
  const Extended step = std::ldexp(1.0L, exponent - 40);  // one unit in the last place
  const Extended error = std::fabs(r - target);
  return error <= std::fabs(r + step - target) && error <= std::fabs(r - step - target);
}

class DistancesTest : public ::testing::Test {
 protected:
  DistancesTest() {
    data.count = 2;
    for (int k = 0; k < core::kCompositionSize; ++k) {
      data.slots[0].composition[k] = 0.05L;
      data.slots[1].composition[k] = 0.05L;
    }
  }

  core::DataSet data;
};

TEST_F(DistancesTest, FloorsAreTheReal6ValuesNearestTheirDecimals) {
  data.slots[1].composition[3] = 0.25L;  // slots 0 and 1 differ; each with itself does not
  data.slots[0].x = 0.5L;
  data.slots[0].y = 0.25L;
  const Real6 compositionFloor = core::CompositionDistance(data, 1, 1);
  const Real6 mapFloor = core::MapDistance(data, 0, 0);
  EXPECT_TRUE(IsNearestReal6(compositionFloor, 1e-15L)) << compositionFloor.value();
  EXPECT_TRUE(IsNearestReal6(mapFloor, 1e-5L)) << mapFloor.value();
  EXPECT_EQ(compositionFloor, core::CompositionDistance(data, 0, 0));
  // The squared map floor is the Real6 nearest 1e-10, 1.00000000000007513e-10.
  const Real6 squaredFloor = 1e-10L;
  EXPECT_TRUE(IsNearestReal6(squaredFloor, 1e-10L));
  EXPECT_NEAR(squaredFloor.value(), 1.00000000000007513e-10, 1e-27);
  EXPECT_EQ(mapFloor, Real6(std::sqrt(static_cast<Extended>(squaredFloor))));
}

TEST_F(DistancesTest, OnlyTheFirstNineteenFractionsCount) {
  const struct {
    int component;
    Extended value;
    bool counts;
  } cases[] = {
      {19, 0.5L, false},    // Y
      {20, 300.0L, false},  // residue count
      {0, 0.5L, true},      // A
      {18, 0.5L, true},     // W
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("component " + std::to_string(c.component));
    core::DataSet changed = data;
    changed.slots[1].composition[c.component] = c.value;
    const Real6 distance = core::CompositionDistance(changed, 0, 1);
    // With one component apart, the root of its square is the difference itself.
    const Real6 difference = std::fabs(changed.slots[1].composition[c.component] -
                                       changed.slots[0].composition[c.component]);
    EXPECT_EQ(distance, c.counts ? difference : core::CompositionDistance(changed, 0, 0));
  }
}

TEST_F(DistancesTest, CompositionFloorIsForAnExactlyZeroSumOnly) {
  // A sum of squares that is tiny but not zero gives its root, even one far
  // below the floor's 1e-15.
  const struct {
    Extended from;
    Extended to;
    double distance;
  } cases[] = {
      {0.05L, Real6(0.05L) + 0x1p-44L, 0x1p-44},  // one unit in the last place of 0.05
      {0.0L, 0x1p-60L, 0x1p-60},
  };
  for (const auto& c : cases) {
    data.slots[0].composition[4] = c.from;
    data.slots[1].composition[4] = c.to;
    EXPECT_EQ(core::CompositionDistance(data, 0, 1).value(), c.distance);
  }
}

TEST_F(DistancesTest, CompositionsTooCloseForTheirRootToBeHeldCountAsEqual) {
  // Fractions one unit apart at the bottom of the range: the sum of squares is
  // 2^-334, its root below the smallest Real6.
  data.slots[0].composition[2] = 0x1p-128L;
  data.slots[1].composition[2] = 0x1p-128L + 0x1p-167L;
  ASSERT_NE(data.slots[0].composition[2], data.slots[1].composition[2]);
  EXPECT_EQ(core::CompositionDistance(data, 0, 1), core::CompositionDistance(data, 0, 0));
}

TEST_F(DistancesTest, MapFloorIsTakenWhenTheRoundedSquareIsNotPositive) {
  // From the origin, where Real6 holds even the smallest of these offsets.
  const struct {
    Extended dx;
    Extended dy;
    Extended distance;  // 0: the floor
  } cases[] = {
      {0.0L, 0.0L, 0.0L},          // coincident
      {0x1p-70L, 0.0L, 0.0L},      // the square, 2^-140, rounds to 0
      {0x1p-65L, 0x1p-65L, 0.0L},  // 2^-129 is still below the smallest Real6
      {0x1p-64L, 0.0L, 0x1p-64L},  // 2^-128 is held
      {0.0L, -0x1p-60L, 0x1p-60L}, {0.375L, 0.5L, 0.625L},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<double>(c.dx)) + ", " +
                 std::to_string(static_cast<double>(c.dy)));
    data.slots[1].x = c.dx;
    data.slots[1].y = c.dy;
    const Real6 expected = c.distance == 0.0L ? core::MapDistance(data, 0, 0) : Real6(c.distance);
    EXPECT_EQ(core::MapDistance(data, 0, 1), expected);
  }
}

TEST(DistancesSymmetryTest, SwappingTheSlotsGivesTheIdenticalValue) {
  const core::DataSet data = testdata::RandomDataSet(30, 77, {true, true});
  for (int i = 0; i < 30; ++i)
    for (int j = 0; j < 30; ++j) {
      EXPECT_EQ(core::CompositionDistance(data, i, j), core::CompositionDistance(data, j, i));
      EXPECT_EQ(core::MapDistance(data, i, j), core::MapDistance(data, j, i));
    }
}

TEST(NormalisingSumTest, SumsEachPairOnceRoundingAfterEveryAddition) {
  const core::DataSet data = testdata::RandomDataSet(5, 78);
  core::MappingState state;
  state.normalisingSum = 9.0L;  // replaced, not added to
  core::ComputeNormalisingSum(data, state, 0);
  EXPECT_EQ(state.normalisingSum.value(), 0.0);
  state.normalisingSum = 9.0L;
  core::ComputeNormalisingSum(data, state, 1);
  EXPECT_EQ(state.normalisingSum.value(), 0.0);
  core::ComputeNormalisingSum(data, state, 2);
  EXPECT_EQ(state.normalisingSum, core::CompositionDistance(data, 1, 0));
  core::ComputeNormalisingSum(data, state, 4);
  Real6 expected;
  for (const auto& [i, j] : {std::pair{1, 0}, {2, 0}, {2, 1}, {3, 0}, {3, 1}, {3, 2}})
    expected = expected + core::CompositionDistance(data, i, j);
  EXPECT_EQ(state.normalisingSum, expected);
}

}  // namespace
