#include "core/position_generator.h"

#include <gtest/gtest.h>

namespace {

TEST(PositionGeneratorTest, FirstValuesOfTheStream) {
  core::PositionGenerator generator;
  const double expected[] = {0.5000000002328306, 0.5313799395225942, 0.3610484672244638,
                             0.7025809651240706};
  for (const double value : expected)
    EXPECT_NEAR(static_cast<double>(generator.Next()), value, 1e-16);
}

TEST(PositionGeneratorTest, ValuesAreExactFractionsOfTwoToThe32) {
  core::PositionGenerator generator;
  EXPECT_EQ(generator.Next(), 2147483649.0L / 4294967296.0L);  // seed 1, top bit inverted
}

TEST(PositionGeneratorTest, ScatterGivesXThenYSlotBySlotRoundedToTheStoredForm) {
  core::DataSet data;
  core::PositionGenerator generator;
  core::PositionGenerator replay;
  core::ScatterPositions(data, generator, 3, 5);
  for (int slot = 3; slot <= 5; ++slot) {
    EXPECT_EQ(data.slots[slot].x.value(), core::Real6::Round(replay.Next()));
    EXPECT_EQ(data.slots[slot].y.value(), core::Real6::Round(replay.Next()));
  }
  EXPECT_EQ(data.slots[2].x.value(), 0.0);
  EXPECT_EQ(data.slots[6].x.value(), 0.0);
  EXPECT_EQ(generator.seed(), replay.seed());
}

}  // namespace
