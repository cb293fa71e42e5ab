#include "helix/helix_model.h"

#include <gtest/gtest.h>

#include <cmath>

#include "helix/helix_geometry.h"

namespace {

using helix::Extended;

TEST(HelixModelTest, StartsZeroedWithTheDefaultSettings) {
  const helix::HelixModel model;
  EXPECT_EQ(model.error, 0.0L);
  EXPECT_EQ(model.distanceSum, 0.0L);
  EXPECT_EQ(model.position[0].x, 0.0L);
  EXPECT_EQ(model.helix[50].z, 0.0L);
  const helix::MappingSettings settings;
  EXPECT_EQ(settings.iterations, 50);
  EXPECT_EQ(settings.learningFactor.value(), 1.0);
  EXPECT_EQ(settings.createMissingPoint, 0);
  EXPECT_EQ(settings.missingPoint, 27);
  EXPECT_EQ(helix::LastActive(settings), 50);
}

TEST(HelixModelTest, LastActiveDropsTheLeftOutSlot) {
  helix::MappingSettings settings;
  settings.createMissingPoint = 1;
  EXPECT_EQ(helix::LastActive(settings), 49);
}

TEST(HelixModelTest, StartingLayoutIsTheStreamFromSeedZero) {
  helix::HelixModel model;
  helix::InitialiseModel(model);
  EXPECT_EQ(static_cast<double>(model.position[0].x), 0.5000000002328306);
  EXPECT_EQ(static_cast<double>(model.position[0].y), 0.5313799395225942);
  EXPECT_EQ(static_cast<double>(model.position[1].x), 0.3610484672244638);
  EXPECT_EQ(static_cast<double>(model.position[1].y), 0.7025809651240706);
  // The extended values themselves: seed 1 with its top bit inverted, over 2^32.
  EXPECT_EQ(model.position[0].x, 2147483649.0L / 4294967296.0L);
  for (int i = 0; i < helix::kPointCount; ++i) {
    EXPECT_EQ(model.initialPosition[i].x, model.position[i].x);
    EXPECT_EQ(model.initialPosition[i].y, model.position[i].y);
    EXPECT_GE(model.position[i].x, 0.0L);
    EXPECT_LT(model.position[i].y, 1.0L);
  }
}

TEST(HelixModelTest, StartingLayoutTakes102ValuesAndTheStreamGoesOnFromThere) {
  helix::HelixModel model;
  helix::InitialiseModel(model);
  helix::HelixModel replay;
  Extended last = 0;
  for (int i = 0; i < 102; ++i) last = helix::NextRandom(replay);
  EXPECT_EQ(model.initialPosition[50].y, last);
  EXPECT_EQ(helix::NextRandom(model), helix::NextRandom(replay));
}

TEST(HelixModelTest, HelixPointsAreCosSinAndTheirParameter) {
  helix::HelixModel model;
  model.helix[51].z = 7;
  helix::BuildHelix(model);
  for (int i = 0; i < helix::kPointCount; ++i) {
    const Extended t = (i * std::sqrt(2.0L)) / 2.0L;
    EXPECT_EQ(model.helix[i].z, t);
    EXPECT_EQ(model.helix[i].x, std::cos(t));
    EXPECT_EQ(model.helix[i].y, std::sin(t));
  }
  EXPECT_EQ(static_cast<double>(model.helix[1].z), 0.7071067811865476);
  EXPECT_EQ(static_cast<double>(model.helix[50].z), 35.35533905932738);
  EXPECT_EQ(model.helix[51].z, 7.0L);  // the spare slot is not touched
}

}  // namespace
