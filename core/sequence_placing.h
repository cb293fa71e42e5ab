#pragma once

#include <string>

#include "core/data_set.h"
#include "core/error_history.h"
#include "core/mapping_state.h"
#include "core/mapping_sums.h"
#include "core/numeric.h"
#include "core/position_generator.h"
#include "core/run_observer.h"
#include "core/sequence_entries.h"

namespace core {

// What placing a sequence tells its caller: each iteration of its run, and
// the end of the run.
class PlacingObserver : public RunObserver {
 public:
  // After the run of sequence number placedNumber, with slot n where the run
  // left it; history holds the run's errors.
  virtual void OnPlaced(const ErrorHistory& history) = 0;
};

// The placing of new sequences into a finished map, one at a time and each
// alone. The map is slots 0 to n - 1, n being the data set's count when the
// placing is made; every sequence goes into slot n and is moved by a run
// against the map's proteins, which stay where they are.
//
// What the runs share is computed once, when the placing is made: the
// composition distances among the map's proteins, and the running sums over
// their pairs. Both the normalising sum and the error sum take the pairs row
// by row, and the new sequence's row comes last, so each run carries the sums
// on from where the map's rows leave them, in the order and with the roundings
// of a sum over every pair.
class SequencePlacing {
 public:
  // placedNumber := 1. The map must stay as it is while the placing lasts.
  SequencePlacing(DataSet& data, const MappingSettings& settings, MappingState& state,
                  PositionGenerator& generator);

  // Places the entry as sequence number placedNumber: its header field, name
  // and composition go into slot n, iterationCount := 0, and a run of
  // RunSlots::Placing(n) moves it (from a fresh position when the map holds a
  // protein). Then its result line is added to the results and placedNumber
  // advances.
  void Place(const SequenceEntry& entry, PlacingObserver& observer);

  // The result lines of the sequences placed so far, each ending in CR LF.
  const std::string& results() const { return results_; }
  int placed() const { return placed_; }

 private:
  DataSet& data_;
  const MappingSettings& settings_;
  MappingState& state_;
  PositionGenerator& generator_;
  const int n_;
  CompositionTable table_;     // of slots 0 to n, row n that of the sequence being placed
  const Real6 mapSum_;         // the normalising sum over the map's pairs
  const double mapErrorRows_;  // the error sum over the map's pairs, which do not move
  std::string results_;
  int placed_ = 0;
};

}  // namespace core
