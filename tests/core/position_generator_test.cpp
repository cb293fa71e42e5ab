#include "core/position_generator.h"

#include <gtest/gtest.h>

namespace {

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
