/*
 * Checks how the helix table is built, how one point is moved to its end, and how the table
 * becomes normalised pair distances. BuildHelix or MoveMissingPointToEnd fills the table first;
 * ComputeInputDistances then divides by the largest distance among the active slots. Many
 * comparisons are exact, so the expected values are formed with the same operations.
 */
#include "helix/helix_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using helix::Extended;

// Helix point n as BuildHelix makes it.
helix::SpacePoint HelixPoint(int n) {
  // Built anew for each call, so a reordering in the model under test cannot reach the expected
  // point.
  helix::HelixModel model;
  helix::BuildHelix(model);
  return model.helix[n];
}

void ExpectSamePoint(const helix::SpacePoint& a, const helix::SpacePoint& b) {
  EXPECT_EQ(a.x, b.x);
  EXPECT_EQ(a.y, b.y);
  EXPECT_EQ(a.z, b.z);
}

TEST(HelixGeometryTest, FullHelixDistances) {
  helix::HelixModel model;
  helix::BuildHelix(model);
  EXPECT_EQ(static_cast<double>(helix::HelixDistance(model, 0, 50)), 35.40334077405821);
  helix::ComputeInputDistances(model, 50);
  // The sum takes each pair once, 51 * 50 / 2 = 1275 normalised distances.
  EXPECT_EQ(static_cast<double>(model.distanceSum), 447.3021722260473);
  EXPECT_EQ(model.distance[0][50], 1.0L);
  EXPECT_EQ(model.distance[50][0], 1.0L);
  EXPECT_NEAR(static_cast<double>(model.distance[0][1]), 0.02796, 5e-6);
  Extended largest = 0;
  for (int i = 0; i <= 50; ++i) {
    EXPECT_EQ(model.distance[i][i], 0.0L);
    for (int j = 0; j <= 50; ++j) {
      EXPECT_EQ(model.distance[i][j], model.distance[j][i]);
      largest = std::max(largest, model.distance[i][j]);
    }
  }
  EXPECT_EQ(largest, 1.0L);
}

TEST(HelixGeometryTest, LeavingAPointOutMovesItToTheLastSlot) {
  struct Case {
    int m;
  };
  for (const Case c : {Case{0}, Case{27}, Case{49}, Case{50}}) {
    SCOPED_TRACE(c.m);
    helix::HelixModel model;
    helix::BuildHelix(model);
    helix::MoveMissingPointToEnd(model, c.m);
    // For m = 27 slots 0 to 26 keep their points, slots 27 to 49 hold points 28 to 50, and slot 50
    // gets point 27. For m = 50 nothing shifts.
    for (int k = 0; k < 50; ++k) ExpectSamePoint(model.helix[k], HelixPoint(k < c.m ? k : k + 1));
    ExpectSamePoint(model.helix[50], HelixPoint(c.m));
  }
}

TEST(HelixGeometryTest, TheLeftOutSlotGetsWhatSlotMHeldBeforeTheHelixIsRebuilt) {
  helix::HelixModel model;
  helix::BuildHelix(model);
  // A value no rebuild would give. It must turn up in slots 50 and 51, so slot m has to be saved
  // before the rebuild, while slot 4 afterwards holds a freshly built point 5.
  model.helix[4] = {0.25L, 0.5L, 2.0L};
  helix::MoveMissingPointToEnd(model, 4);
  ExpectSamePoint(model.helix[50], {0.25L, 0.5L, 2.0L});
  ExpectSamePoint(model.helix[51], {0.25L, 0.5L, 2.0L});
  ExpectSamePoint(model.helix[4], HelixPoint(5));
}

TEST(HelixGeometryTest, LeavingPointZeroOutNormalisesByPointsOneAndFifty) {
  helix::HelixModel model;
  helix::BuildHelix(model);
  helix::MoveMissingPointToEnd(model, 0);
  helix::ComputeInputDistances(model, 49);
  helix::HelixModel plain;
  helix::BuildHelix(plain);
  // Slot k holds point k + 1 here, so the outermost active slots, 0 and 49, are points 1 and 50.
  const Extended maximum = helix::HelixDistance(plain, 1, 50);
  EXPECT_EQ(model.distance[0][49], helix::HelixDistance(plain, 1, 50) / maximum);
  EXPECT_EQ(model.distance[0][49], 1.0L);
  EXPECT_EQ(model.distance[3][7], helix::HelixDistance(plain, 4, 8) / maximum);
  Extended sum = 0;
  for (int i = 0; i <= 49; ++i)
    for (int j = 0; j < i; ++j) sum += helix::HelixDistance(plain, i + 1, j + 1) / maximum;
  EXPECT_EQ(model.distanceSum, sum);
}

TEST(HelixGeometryTest, EntriesBeyondTheActiveSlotsKeepWhatTheyHeld) {
  helix::HelixModel model;
  helix::BuildHelix(model);
  // Normalised distances do not exceed 1, so a 9 that survives shows the entry was not written.
  model.distance[50][3] = 9;
  model.distance[3][50] = 9;
  helix::ComputeInputDistances(model, 49);
  EXPECT_EQ(model.distance[50][3], 9.0L);
  EXPECT_EQ(model.distance[3][50], 9.0L);
}

TEST(HelixGeometryTest, AMissingPointOutsideTheTableLeavesTheHelixInOrder) {
  // The valid range is 0 to 50; the values lie just outside it and at both ends of a 16-bit
  // integer. The table is still rebuilt, but nothing is saved to slot 51.
  for (const int m : {-1, 51, 52, 32767, -32768}) {
    SCOPED_TRACE(m);
    helix::HelixModel model;
    model.helix[3].z = 99;  // a reordered slot from an earlier Start
    model.helix[51].z = 7;
    helix::MoveMissingPointToEnd(model, m);
    for (int k = 0; k <= 50; ++k) ExpectSamePoint(model.helix[k], HelixPoint(k));
    EXPECT_EQ(model.helix[51].z, 7.0L);
  }
}

TEST(HelixGeometryTest, CoincidentHelixSlotsLeaveNoDivisionByZero) {
  helix::HelixModel model;  // every slot at the origin
  helix::ComputeInputDistances(model, 50);
  EXPECT_EQ(model.distanceSum, 0.0L);
  EXPECT_EQ(model.distance[4][9], 0.0L);
}

TEST(HelixGeometryTest, PlaneDistanceUsesTheCurrentPositions) {
  helix::HelixModel model;
  model.position[2] = {1, 1};
  model.position[5] = {4, 5};
  // Differences of 3 and 4 give 5. The second check moves slot 5 and swaps the arguments, so
  // neither a stored distance nor the order may matter.
  EXPECT_EQ(helix::PlaneDistance(model, 2, 5), 5.0L);
  model.position[5] = {1, 3};
  EXPECT_EQ(helix::PlaneDistance(model, 5, 2), 2.0L);
}

}  // namespace
