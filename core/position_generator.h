#pragma once

#include <cstdint>

#include "core/data_set.h"

namespace core {

// The one stream of start positions: a 32-bit linear congruential generator
// with seed 0 that nothing re-seeds, so the same actions give the same layouts.
class PositionGenerator {
 public:
  // The next value in [0, 1).
  Extended Next();
  std::uint32_t seed() const { return seed_; }

 private:
  std::uint32_t seed_ = 0;
};

// Slots first..last (inclusive) get new positions: x, then y, slot by slot.
void ScatterPositions(DataSet& data, PositionGenerator& generator, int first, int last);

}  // namespace core
