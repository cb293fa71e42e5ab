/*
 * Checks the whole mapping from Start to PlaceMissingPoint. Start begins from initialPosition,
 * orders the helix, computes the distances, runs the passes, and leaves an error and a layout
 * centred on slot 24. With createMissingPoint set it maps slots 0 to 49 alone, and
 * PlaceMissingPoint afterwards fits slot 50 to them from a random spot. That second call relies on
 * the helix order and positions Start left in the model.
 */
#include "helix/helix_mapping.h"

#include <gtest/gtest.h>

#include <cmath>

#include "helix/helix_geometry.h"
#include "helix_test_support.h"
#include "numeric/number_format.h"

namespace {

using helix::Extended;

using helixtest::ExpectAllFinite;
using helixtest::ExpectSamePositions;
using helixtest::PlainError;
using helixtest::Start;
using helixtest::StartedModel;

TEST(HelixMappingTest, NoPassesReportsTheStartingErrorAndCentresTheStartingLayout) {
  helix::HelixModel model = StartedModel();
  helix::MappingSettings settings;
  settings.iterations = -1;
  Start(model, settings);
  EXPECT_EQ(numeric::FormatFixed(model.error, 1, 6), "3.033690");
  EXPECT_EQ(numeric::FormatFixed(model.error, 1, 13), "3.0336898000700");
  // The shift that brings slot 24 to 0.5. It is worked out first and then subtracted, because the
  // exact comparisons below depend on the order of rounding.
  const Extended cx = model.initialPosition[24].x - 0.5L;
  const Extended cy = model.initialPosition[24].y - 0.5L;
  for (int i = 0; i <= 50; ++i) {
    EXPECT_EQ(model.position[i].x, model.initialPosition[i].x - cx);
    EXPECT_EQ(model.position[i].y, model.initialPosition[i].y - cy);
  }
  EXPECT_EQ(model.position[24].x, 0.5L);
  EXPECT_EQ(model.position[24].y, 0.5L);
}

TEST(HelixMappingTest, DefaultStartLowersTheErrorAndCentresOnPoint25) {
  helix::HelixModel model = StartedModel();
  const helix::MappingSettings settings;
  Start(model, settings);
  // Bounds instead of digits: the default run must fall from about 3.03 to near 0.0005, without
  // fixing the last places of a long calculation.
  EXPECT_GT(model.error, 0.0004L);
  EXPECT_LT(model.error, 0.0006L);
  // x - (x - 0.5) in extended precision may miss 0.5 by the last bit.
  EXPECT_EQ(static_cast<double>(model.position[24].x), 0.5);
  EXPECT_EQ(static_cast<double>(model.position[24].y), 0.5);
  ExpectAllFinite(model);
}

TEST(HelixMappingTest, EveryStartBeginsAfreshAndGivesTheSameLayout) {
  helix::HelixModel model = StartedModel();
  const helix::MappingSettings settings;
  Start(model, settings);
  // A copy, since the second Start overwrites the layout. Had it gone on from the finished
  // positions instead of initialPosition, the error and layout would not match exactly.
  const helix::HelixModel first = model;
  Start(model, settings);
  EXPECT_EQ(model.error, first.error);
  ExpectSamePositions(model, first, 0, 50);
}

TEST(HelixMappingTest, ZeroIterationsMakeOnePass) {
  helix::HelixModel none = StartedModel();
  helix::HelixModel one = StartedModel();
  helix::MappingSettings settings;
  // The value -1 makes no pass and 0 makes one, so the two models differ by exactly that pass.
  settings.iterations = -1;
  Start(none, settings);
  settings.iterations = 0;
  Start(one, settings);
  EXPECT_LT(one.error, none.error);
  EXPECT_NE(one.position[0].x, none.position[0].x);
}

TEST(HelixMappingTest, ZeroLearningFactorLeavesTheStartingLayout) {
  helix::HelixModel moved = StartedModel();
  helix::HelixModel still = StartedModel();
  helix::MappingSettings settings;
  settings.iterations = -1;
  Start(still, settings);
  // The passes do run here, 51 of them, but a factor of 0 makes each step x - 0. Even the centred
  // result must therefore equal that of a run without passes.
  settings.iterations = 50;
  settings.learningFactor = 0.0L;
  Start(moved, settings);
  EXPECT_EQ(moved.error, still.error);
  ExpectSamePositions(moved, still, 0, 50);
}

TEST(HelixMappingTest, LeavingPointZeroOutMapsPointsOneToFifty) {
  helix::HelixModel model = StartedModel();
  helix::MappingSettings settings;
  settings.createMissingPoint = 1;
  settings.missingPoint = 0;
  Start(model, settings);
  helix::HelixModel plain;
  helix::BuildHelix(plain);
  const Extended maximum = helix::HelixDistance(plain, 1, 50);
  EXPECT_EQ(model.distance[0][49], 1.0L);
  EXPECT_EQ(model.distance[10][20], helix::HelixDistance(plain, 11, 21) / maximum);
  // Point 0 now sits in the last slot and slot k holds point k + 1, which is why slots 10 and 20
  // were compared with points 11 and 21.
  EXPECT_EQ(model.helix[50].z, plain.helix[0].z);
  // The left-out point keeps its start, uncentred; the rest are centred.
  EXPECT_EQ(model.position[50].x, model.initialPosition[50].x);
  EXPECT_EQ(model.position[50].y, model.initialPosition[50].y);
  EXPECT_EQ(static_cast<double>(model.position[24].x), 0.5);
  EXPECT_GT(model.error, 0.0L);
  EXPECT_LT(model.error, 0.01L);
}

TEST(HelixMappingTest, LeavingPointFiftyOutKeepsTheOrderAndMapsFiftySlots) {
  helix::HelixModel model = StartedModel();
  helix::MappingSettings settings;
  settings.createMissingPoint = 1;
  // Leaving out the last point shifts nothing, so slot k keeps point k; the mapping still stops at
  // slot 49.
  settings.missingPoint = 50;
  Start(model, settings);
  helix::HelixModel plain;
  helix::BuildHelix(plain);
  for (int k = 0; k <= 50; ++k) EXPECT_EQ(model.helix[k].z, plain.helix[k].z);
  EXPECT_EQ(model.distance[0][49], 1.0L);  // points 0 and 49 lie furthest apart
  EXPECT_EQ(model.position[50].x, model.initialPosition[50].x);
  EXPECT_EQ(model.position[50].y, model.initialPosition[50].y);
}

TEST(HelixMappingTest, ErrorOfALeftOutStartCoversFiftyPoints) {
  helix::HelixModel model = StartedModel();
  helix::MappingSettings settings;
  settings.createMissingPoint = 1;
  Start(model, settings);
  // The last slot counted is 49, so slot 50, though it has a position, adds nothing to the error.
  EXPECT_EQ(model.error, PlainError(model, 49));
}

TEST(HelixMappingTest, PlacingMovesOnlyTheLeftOutPointAndCoversAll51) {
  helix::HelixModel model = StartedModel();
  helix::MappingSettings settings;
  settings.createMissingPoint = 1;
  Start(model, settings);
  // Keeps the layout and the fifty-point error from before the placing, for comparison.
  helix::HelixModel mapped = model;
  helix::PlaceMissingPoint(model, settings);
  // The fifty mapped points are fixed while the last one is fitted; moving them would undo the
  // layout Start reached.
  ExpectSamePositions(model, mapped, 0, 49);
  // The distances and the error now cover all 51 points.
  helix::ComputeInputDistances(mapped, 50);
  EXPECT_EQ(model.distanceSum, mapped.distanceSum);
  EXPECT_EQ(model.error, PlainError(model, 50));
  // Recomputing the distances left mapped.error alone, so it is still the error over fifty points.
  EXPECT_NE(model.error, mapped.error);
  // The placed point (helix point 27) lands close to its helix neighbours 26
  // and 28, which sit in slots 26 and 27.
  EXPECT_LT(helix::PlaneDistance(model, 50, 26), 0.1L);
  EXPECT_LT(helix::PlaneDistance(model, 50, 27), 0.1L);
  ExpectAllFinite(model);
}

TEST(HelixMappingTest, EveryPlacingStartsFromTheNextTwoRandomValues) {
  helix::HelixModel model = StartedModel();
  helix::MappingSettings settings;
  settings.createMissingPoint = 1;
  settings.iterations = -1;  // no passes: the placed point stays at its random start
  Start(model, settings);
  // A second model with the same random sequence. It does not go through Start, so a match shows
  // that Start left the sequence where it was, and that a placing draws x first, then y.
  helix::HelixModel stream = StartedModel();
  helix::PlaceMissingPoint(model, settings);
  EXPECT_EQ(model.position[50].x, helix::NextRandom(stream));
  EXPECT_EQ(model.position[50].y, helix::NextRandom(stream));
  helix::PlaceMissingPoint(model, settings);
  EXPECT_EQ(model.position[50].x, helix::NextRandom(stream));
  EXPECT_EQ(model.position[50].y, helix::NextRandom(stream));
}

TEST(HelixMappingTest, ASecondPlacingGivesADifferentSpotFromAFreshStart) {
  helix::HelixModel model = StartedModel();
  helix::MappingSettings settings;
  settings.createMissingPoint = 1;
  settings.iterations = 0;  // one pass: too few to forget the start
  Start(model, settings);
  helix::PlaceMissingPoint(model, settings);
  const helix::PlanePoint first = model.position[50];
  // The sequence has moved on by two values, so this placing starts elsewhere, and a single pass
  // does not bring it back to the same spot.
  helix::PlaceMissingPoint(model, settings);
  EXPECT_NE(model.position[50].x, first.x);
  EXPECT_NE(model.position[50].y, first.y);
}

TEST(HelixMappingTest, PlacingWithoutALeftOutStartPlacesWhatSlotFiftyHolds) {
  helix::HelixModel model = StartedModel();
  helix::MappingSettings settings;
  Start(model, settings);  // all 51 mapped, helix in plain order
  const helix::HelixModel mapped = model;
  // Set only after Start, so no point was moved to the end. The placing must not reorder the helix
  // itself: slot 50 still holds point 50, and that point is fitted whatever missingPoint says.
  settings.createMissingPoint = 1;
  helix::PlaceMissingPoint(model, settings);
  helix::HelixModel plain;
  helix::BuildHelix(plain);
  EXPECT_EQ(model.helix[50].z, plain.helix[50].z);
  ExpectSamePositions(model, mapped, 0, 49);
  EXPECT_LT(helix::PlaneDistance(model, 50, 49), 0.1L);  // beside its helix neighbour
}

}  // namespace
