#pragma once

#include "core/data_set.h"
#include "core/error_history.h"
#include "core/mapping_state.h"
#include "core/position_generator.h"
#include "core/run_observer.h"

namespace core {

// The nonlinear mapping of the data set onto the plane. Every expression is
// evaluated in extended precision and rounded to Real6 where it is stored or
// returned; running sums are rounded after every addition. A normalising sum of
// 0 (fewer than two slots) scales every error and derivative to 0, and a zero
// second derivative leaves its coordinate where it is. This file draws nothing
// and writes no file: the caller shows progress and writes the error file.

// Where the moving slot of a placing run starts: a fresh random position, or
// where it lies now (to carry on placing it).
enum class StartPosition { Fresh, Current };

// The slots of one run: slots 0 to count - 1 take part, slots firstMoving to
// count - 1 move, and the slots before firstMoving stay where they are but act
// on the moving ones. When some slots stay (firstMoving > 0), the run places
// the last slot, which starts as start says.
struct RunSlots {
  int count = 0;
  int firstMoving = 0;
  StartPosition start = StartPosition::Fresh;

  // Every slot of the set moves.
  static RunSlots WholeSet(int count) { return {count, 0, StartPosition::Fresh}; }
  // Slot mapCount, after the mapCount proteins of a map, moves alone against
  // them.
  static RunSlots Placing(int mapCount, StartPosition start = StartPosition::Fresh) {
    return {mapCount + 1, mapCount, start};
  }
};

// One run of settings.iterations iterations over the slots. It first sets
// normalisingSum to the sum over the pairs of the run's slots. Each iteration
// records the error, advances iterationCount (wrapping as a 16-bit signed
// number), tells the observer, and then moves each moving slot in ascending
// order, x and then y, in place. Afterwards previousError holds the error the
// run found and error the error it leaves. Requires 0 <= slots.count <=
// kSlotCount and, where slots.firstMoving > 0, slots.firstMoving < slots.count.
ErrorHistory RunMapping(DataSet& data, const MappingSettings& settings, MappingState& state,
                        PositionGenerator& generator, const RunSlots& slots, RunObserver& observer);

}  // namespace core
