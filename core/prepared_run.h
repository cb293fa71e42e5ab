#pragma once

#include "core/data_set.h"
#include "core/error_history.h"
#include "core/mapping_engine.h"
#include "core/mapping_state.h"
#include "core/mapping_sums.h"
#include "core/numeric.h"
#include "core/position_generator.h"
#include "core/run_observer.h"

namespace core {

// What a run takes from its slots before its first iteration and keeps for
// all of them: a caller that has it at hand (placing many sequences into one
// map) gives it, instead of having each run compute it again.
struct RunBasis {
  const CompositionTable& table;  // of the run's slots
  Real6 normalisingSum;           // AddDistanceRows over all of them
  double fixedErrorRows;          // FixedErrorRows; unused where normalisingSum is 0
};

// The part of the error sum that pairs the fixed slots, 0 to firstMoving - 1,
// as they lie: AddErrorRows over their rows.
double FixedErrorRows(const DataSet& data, const CompositionTable& table, int firstMoving);

// RunMapping from that basis, which must be what the slots give.
ErrorHistory RunMapping(DataSet& data, const MappingSettings& settings, MappingState& state,
                        PositionGenerator& generator, const RunSlots& slots, const RunBasis& basis,
                        RunObserver& observer);

}  // namespace core
