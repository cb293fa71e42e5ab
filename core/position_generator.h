#pragma once

#include "core/data_set.h"
#include "numeric/random_stream.h"

namespace core {

// The one stream of start positions, seed 0 and never re-seeded, so the same
// actions give the same layouts.
using PositionGenerator = numeric::RandomStream;

// Slots first..last (inclusive) get new positions: x, then y, slot by slot.
void ScatterPositions(DataSet& data, PositionGenerator& generator, int first, int last);

}  // namespace core
