#include "core/mapping_engine.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/distances.h"
#include "core/mapping_probes.h"
#include "reference/random_data_set.h"
#include "reference/reference_mapping.h"

namespace {

using core::Extended;
using core::Real6;

// What the run shows while it runs: the counter, and the layout (and, where
// given the state, the error) at that moment.
class RecordingObserver : public core::RunObserver {
 public:
  explicit RecordingObserver(const core::DataSet& data) : data_(data) {}

  void OnIteration(std::int16_t iterationCount) override {
    counts.push_back(iterationCount);
    xOfSlot0.push_back(data_.slots[0].x);
    if (data_.count > 0) yOfLastSlot.push_back(data_.slots[data_.count - 1].y);
    if (state != nullptr) errors.push_back(state->error);
  }

  const core::MappingState* state = nullptr;
  std::vector<std::int16_t> counts;
  std::vector<Real6> xOfSlot0;
  std::vector<Real6> yOfLastSlot;
  std::vector<Real6> errors;

 private:
  const core::DataSet& data_;
};

class MappingEngineTest : public ::testing::Test {
 protected:
  void Prepare(int count, std::int16_t iterations) {
    data = testdata::RandomDataSet(count, 4242);
    settings.iterations = iterations;
  }

  core::ErrorHistory Run(const core::RunSlots& slots) {
    return core::RunMapping(data, settings, state, generator, slots, observer);
  }

  bool SameLayout(const core::DataSet& other) const {
    for (int slot = 0; slot < core::kSlotCount; ++slot)
      if (!(data.slots[slot].x == other.slots[slot].x && data.slots[slot].y == other.slots[slot].y))
        return false;
    return true;
  }

  core::DataSet data;
  core::MappingSettings settings;
  core::MappingState state;
  core::PositionGenerator generator;
  RecordingObserver observer{data};
};

TEST_F(MappingEngineTest, ZeroIterationsMoveNothingButRecomputeTheError) {
  Prepare(10, 0);
  state.error = 0.125L;
  state.iterationCount = 7;
  const core::DataSet before = data;
  const core::ErrorHistory history = Run(core::RunSlots::WholeSet(10));
  EXPECT_TRUE(history.empty());
  EXPECT_TRUE(SameLayout(before));
  EXPECT_EQ(state.previousError, Real6(0.125L));
  EXPECT_EQ(state.iterationCount, 7);
  EXPECT_TRUE(observer.counts.empty());
  core::MappingState expected = state;
  reference::ComputeMappingError(data, expected, 9);
  EXPECT_EQ(state.error, expected.error);
  EXPECT_NE(state.error, Real6(0.125L));
}

TEST_F(MappingEngineTest, NegativeIterationsAreNone) {
  Prepare(5, -3);
  const core::DataSet before = data;
  EXPECT_TRUE(Run(core::RunSlots::WholeSet(5)).empty());
  EXPECT_TRUE(SameLayout(before));
  EXPECT_EQ(state.iterationCount, 0);
}

TEST_F(MappingEngineTest, HistoryHoldsEveryIterationBeyondThreeHundred) {
  Prepare(3, 450);
  const core::ErrorHistory history = Run(core::RunSlots::WholeSet(3));
  ASSERT_EQ(history.size(), 450u);
  EXPECT_EQ(state.iterationCount, 450);
  // Each entry is the error before its iteration's moves: the first that of the
  // layout as found, and consecutive entries differ while the layout moves.
  core::MappingState start;
  start.normalisingSum = state.normalisingSum;
  reference::ComputeMappingError(testdata::RandomDataSet(3, 4242), start, 2);
  EXPECT_EQ(history.front(), start.error);
  EXPECT_NE(history[1], history[0]);
}

// Large sets compute each iteration's error beside its moves: what the
// observer sees must not show it.
TEST_F(MappingEngineTest, ObserverSeesEachNewCountBeforeThatIterationMoves) {
  for (const int count : {8, 240}) {
    SCOPED_TRACE(std::to_string(count) + " proteins");
    state = {};
    Prepare(count, 4);
    state.iterationCount = 32766;
    RecordingObserver seen(data);
    seen.state = &state;
    const core::DataSet start = data;
    const core::ErrorHistory history =
        core::RunMapping(data, settings, state, generator, core::RunSlots::WholeSet(count), seen);
    EXPECT_EQ(seen.counts, (std::vector<std::int16_t>{32767, -32768, -32767, -32766}));
    EXPECT_EQ(seen.errors, std::vector<Real6>(history.begin(), history.end()));
    // At the call for iteration it, the layout is the one after it - 1 iterations.
    for (int it = 1; it <= 4; ++it) {
      core::DataSet replay = start;
      core::MappingSettings shorter = settings;
      shorter.iterations = static_cast<std::int16_t>(it - 1);
      core::MappingState replayState;
      core::PositionGenerator replayGenerator;
      RecordingObserver ignored(replay);
      core::RunMapping(replay, shorter, replayState, replayGenerator,
                       core::RunSlots::WholeSet(count), ignored);
      EXPECT_EQ(seen.xOfSlot0[it - 1], replay.slots[0].x) << "iteration " << it;
      EXPECT_EQ(seen.yOfLastSlot[it - 1], replay.slots[count - 1].y) << "iteration " << it;
    }
  }
}

TEST_F(MappingEngineTest, TwoRunsInARowContinueFromTheFirstOnesError) {
  Prepare(12, 5);
  Run(core::RunSlots::WholeSet(12));
  const Real6 afterFirst = state.error;
  EXPECT_EQ(state.iterationCount, 5);
  const core::ErrorHistory second = Run(core::RunSlots::WholeSet(12));
  ASSERT_EQ(second.size(), 5u);
  EXPECT_EQ(second.front(), afterFirst);
  EXPECT_EQ(state.previousError, afterFirst);
  EXPECT_EQ(state.iterationCount, 10);
}

TEST_F(MappingEngineTest, PlacingMovesOnlyTheLastSlotFromAFreshPosition) {
  Prepare(6, 0);
  core::PositionGenerator replay = generator;
  const core::DataSet before = data;
  Run(core::RunSlots::Placing(5));  // with no iterations, only the fresh start is seen
  EXPECT_EQ(data.slots[5].x, Real6(replay.Next()));
  EXPECT_EQ(data.slots[5].y, Real6(replay.Next()));
  EXPECT_EQ(generator.seed(), replay.seed());

  settings.iterations = 20;
  const core::DataSet scattered = data;
  Run(core::RunSlots::Placing(5, core::StartPosition::Current));  // carries on from there
  EXPECT_EQ(generator.seed(), replay.seed());
  for (int slot = 0; slot < 5; ++slot) {
    EXPECT_EQ(data.slots[slot].x, before.slots[slot].x);
    EXPECT_EQ(data.slots[slot].y, before.slots[slot].y);
  }
  EXPECT_NE(data.slots[5].x, scattered.slots[5].x);
  // The error still covers every pair, the fixed ones included.
  core::MappingState expected = state;
  reference::ComputeMappingError(data, expected, 5);
  EXPECT_EQ(state.error, expected.error);
}

TEST_F(MappingEngineTest, CurrentStartMattersOnlyForPlacingRuns) {
  Prepare(6, 3);
  const core::DataSet start = data;
  Run({6, 0, core::StartPosition::Current});
  const core::DataSet current = data;
  data = start;
  state = core::MappingState{};
  Run({6, 0, core::StartPosition::Fresh});
  EXPECT_TRUE(SameLayout(current));
  EXPECT_EQ(generator.seed(), core::PositionGenerator{}.seed());
}

TEST_F(MappingEngineTest, RunsWithoutPairsMoveNothingAndReportZero) {
  for (const int count : {0, 1}) {
    SCOPED_TRACE(count);
    Prepare(count, 6);
    state.error = 0.5L;
    state.iterationCount = 32765;
    const core::DataSet before = data;
    const core::ErrorHistory history = Run(core::RunSlots::WholeSet(count));
    EXPECT_EQ(history, core::ErrorHistory(6, Real6()));
    EXPECT_EQ(state.error.value(), 0.0);
    EXPECT_EQ(state.previousError, Real6(0.5L));
    EXPECT_EQ(state.iterationCount, -32765);  // wraps as a 16-bit signed number
    EXPECT_TRUE(SameLayout(before));
  }
}

// Each run sums its own slots' composition distances: a sum left by a run
// over other slots, or by none, plays no part.
TEST_F(MappingEngineTest, EachRunSetsTheNormalisingSumOfItsOwnSlots) {
  Prepare(6, 3);
  const core::DataSet start = data;
  core::MappingState sixSlots;
  core::ComputeNormalisingSum(data, sixSlots, 6);
  core::MappingState fourSlots;
  core::ComputeNormalisingSum(data, fourSlots, 4);
  ASSERT_NE(sixSlots.normalisingSum, fourSlots.normalisingSum);

  state.normalisingSum = 0.0L;
  Run(core::RunSlots::Placing(3));
  EXPECT_EQ(state.normalisingSum, fourSlots.normalisingSum);
  const core::DataSet placed = data;
  Run(core::RunSlots::WholeSet(6));
  EXPECT_EQ(state.normalisingSum, sixSlots.normalisingSum);

  // The placing again from the same start, after a sum of six slots.
  data = start;
  generator = core::PositionGenerator{};
  state = core::MappingState{};
  state.normalisingSum = sixSlots.normalisingSum;
  Run(core::RunSlots::Placing(3));
  EXPECT_TRUE(SameLayout(placed));
}

TEST_F(MappingEngineTest, ZeroCurvatureLeavesItsCoordinateWhereItIs) {
  // Two slots a composition distance of 0.25 apart, lying 0.25 apart along x
  // on one line: along y both derivatives are exactly 0, and the y step, a
  // division 0 / 0, is left out.
  data.slots[0].composition[0] = 0.5L;
  data.slots[1].composition[0] = 0.25L;
  data.slots[0].x = 0.125L;
  data.slots[1].x = 0.375L;
  data.slots[0].y = data.slots[1].y = 0.75L;
  core::ComputeNormalisingSum(data, state, 2);
  ASSERT_EQ(core::CompositionDistance(data, 0, 1), core::MapDistance(data, 0, 1));
  EXPECT_EQ(core::CurvatureY(data, state, 0, 2).value(), 0.0);
  EXPECT_EQ(core::GradientY(data, state, 0, 2).value(), 0.0);
  EXPECT_NE(core::CurvatureX(data, state, 0, 2).value(), 0.0);
  settings.iterations = 3;
  Run(core::RunSlots::WholeSet(2));
  EXPECT_EQ(data.slots[0].y, Real6(0.75L));
  EXPECT_EQ(data.slots[1].y, Real6(0.75L));
  EXPECT_EQ(data.slots[0].x, Real6(0.125L));  // already at the right distance
  EXPECT_EQ(state.error.value(), 0.0);
}

TEST_F(MappingEngineTest, ExtremeLayoutsStoreOnlyFiniteValuesInRange) {
  // Positions at the ends of the range, a huge learning factor and fractions
  // at the bottom of the range: steps leave the range and are held at its end.
  data.count = 4;
  const Extended positions[4][2] = {
      {1e38L, -1e38L}, {-1.7e38L, 3e-39L}, {0.0L, 0.0L}, {1e-30L, 1.7e38L}};
  for (int slot = 0; slot < 4; ++slot) {
    data.slots[slot].x = positions[slot][0];
    data.slots[slot].y = positions[slot][1];
    data.slots[slot].composition[slot] = 0x1p-128L;
  }
  settings.iterations = 10;
  settings.learningFactor = 1e38L;
  const core::ErrorHistory history = Run(core::RunSlots::WholeSet(4));
  const auto inRange = [](Real6 r) {
    return std::isfinite(r.value()) && std::fabs(r.value()) <= Real6::kLargest;
  };
  for (const Real6 e : history) EXPECT_TRUE(inRange(e));
  EXPECT_TRUE(inRange(state.error));
  for (int slot = 0; slot < 4; ++slot) {
    EXPECT_TRUE(inRange(data.slots[slot].x)) << slot;
    EXPECT_TRUE(inRange(data.slots[slot].y)) << slot;
  }
}

TEST(MappingOrderTest, OrderOfTheStepsIsPartOfTheResult) {
  const core::DataSet start = testdata::RandomDataSet(15, 99);
  core::MappingSettings settings;
  settings.iterations = 5;
  const auto layout = [&](reference::StepOrder order) {
    core::DataSet data = start;
    core::MappingState state;
    core::PositionGenerator generator;
    reference::RunMapping(data, settings, state, generator, core::RunSlots::WholeSet(15), order);
    return data;
  };
  const core::DataSet xThenY = layout(reference::StepOrder::XThenY);
  const core::DataSet yThenX = layout(reference::StepOrder::YThenX);
  int moved = 0;
  for (int slot = 0; slot < 15; ++slot)
    if (!(xThenY.slots[slot].x == yThenX.slots[slot].x)) ++moved;
  EXPECT_GT(moved, 0);

  // The engine follows x then y.
  core::DataSet engine = start;
  core::MappingState state;
  core::PositionGenerator generator;
  RecordingObserver observer(engine);
  core::RunMapping(engine, settings, state, generator, core::RunSlots::WholeSet(15), observer);
  for (int slot = 0; slot < 15; ++slot) {
    EXPECT_EQ(engine.slots[slot].x, xThenY.slots[slot].x);
    EXPECT_EQ(engine.slots[slot].y, xThenY.slots[slot].y);
  }
}

}  // namespace
