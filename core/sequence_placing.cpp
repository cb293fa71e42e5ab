#include "core/sequence_placing.h"

#include "core/mapping_engine.h"
#include "core/prepared_run.h"
#include "core/results_file.h"
#include "core/sequence_file.h"

namespace core {

SequencePlacing::SequencePlacing(DataSet& data, const MappingSettings& settings,
                                 MappingState& state, PositionGenerator& generator)
    : data_(data),
      settings_(settings),
      state_(state),
      generator_(generator),
      n_(data.count),
      table_(data, n_ + 1),
      mapSum_(AddDistanceRows(table_, 0, n_ - 1, Real6())),
      mapErrorRows_(FixedErrorRows(data, table_, n_)) {
  data_.placedNumber = 1;
}

void SequencePlacing::Place(const SequenceEntry& entry, PlacingObserver& observer) {
  data_.placedHeader = PlacedHeaderField(entry.header);
  data_.slots[n_].name = entry.name;
  state_.iterationCount = 0;
  CountComposition(entry.text, data_, n_);
  table_.SetSlot(data_, n_);
  const RunBasis basis{table_, AddDistanceRows(table_, n_, n_, mapSum_), mapErrorRows_};
  const ErrorHistory history =
      RunMapping(data_, settings_, state_, generator_, RunSlots::Placing(n_), basis, observer);
  observer.OnPlaced(history);
  results_ += FormatResultLine(data_.placedNumber, data_.placedHeader, data_.slots[n_]);
  results_ += "\r\n";
  ++data_.placedNumber;
  ++placed_;
}

}  // namespace core
