// Three proteins mapped for two iterations, against bits worked out once
// outside the program from the formulas alone, in exact rational arithmetic
// with every extended operation and every stored real rounded as the program
// rounds them (scripts/independent_mapping.py three_proteins).

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/data_set.h"
#include "core/mapping_engine.h"
#include "core/numeric.h"
#include "core/position_generator.h"
#include "core/sequence_file.h"
#include "support/file_bytes.h"

namespace {

class NoObserver : public core::RunObserver {
 public:
  void OnIteration(std::int16_t) override {}
};

std::string InputFile() {
  return test_support::FileBytes(std::string(GOLDEN_FOLDER) + "/three_proteins/three.seq");
}

TEST(IndependentMappingTest, ThreeProteinsTwoIterationsStoreTheWorkedOutBits) {
  // As a session does it: the window's start-up scatter, then the one of
  // opening the sequences, then the reading.
  core::DataSet data;
  core::PositionGenerator generator;
  core::ScatterPositions(data, generator, 0, core::kMaxProteins);
  core::ScatterPositions(data, generator, 0, core::kMaxProteins);
  core::ReadSequenceFile(InputFile(), data, 0);
  ASSERT_EQ(data.count, 3);

  core::MappingSettings settings;
  settings.iterations = 2;
  settings.learningFactor = *core::ParseDecimal("0.3");
  core::MappingState state;
  NoObserver observer;
  const core::ErrorHistory history = core::RunMapping(
      data, settings, state, generator, core::RunSlots::WholeSet(data.count), observer);

  EXPECT_EQ(state.normalisingSum.value(), 0x1.2bffe26514p+0);
  EXPECT_EQ(state.previousError.value(), 0.0);
  EXPECT_EQ(state.error.value(), 0x1.ee0ac3324p-5);
  EXPECT_EQ(state.iterationCount, 2);
  ASSERT_EQ(history.size(), 2u);
  EXPECT_EQ(history[0].value(), 0x1.3e89e457fcp-1);
  EXPECT_EQ(history[1].value(), 0x1.0029f6e446p-2);
  const double positions[3][2] = {{0x1.10f05295e6p-1, 0x1.b7f28c7754p-1},
                                  {0x1.566f764198p-1, 0x1.b8adb5f0f0p-2},
                                  {0x1.e3033e8134p-3, 0x1.dc81ae7250p-2}};
  for (int slot = 0; slot < 3; ++slot) {
    EXPECT_EQ(data.slots[slot].x.value(), positions[slot][0]) << "slot " << slot;
    EXPECT_EQ(data.slots[slot].y.value(), positions[slot][1]) << "slot " << slot;
  }
}

}  // namespace
