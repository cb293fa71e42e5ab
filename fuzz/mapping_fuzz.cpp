// A short mapping run on a data set made from arbitrary bytes, with traps on
// for invalid operations and divisions by zero: the run must store the bits
// the plain reference formulas store, leave every real a finite Real6 value,
// and move only its moving slots.
//
// Layout: byte 0 flags (1: raw compositions instead of a sequence file; 2:
// place the last slot alone; 4: positions from the bytes instead of the
// generator; 8: a placing run carries on from where the slot lies), byte 1
// the iterations (-1 to 7), bytes 2 to 7 the learning factor as the six bytes
// of a Real6, then the data: a sequence file, or a count byte and per slot
// nineteen compositions of six bytes each.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "checks/data_set_checks.h"
#include "checks/fuzz_check.h"
#include "core/data_set.h"
#include "core/mapping_engine.h"
#include "core/numeric.h"
#include "core/position_generator.h"
#include "core/sequence_file.h"
#include "reference/reference_mapping.h"
#include "support/float_traps.h"

namespace {

using core::Real6;
using fuzz::Check;

constexpr int kMaxRunSlots = 12;  // keeps each input quick
constexpr int kDistanceComponents = 19;

std::uint64_t Bits(Real6 value) { return std::bit_cast<std::uint64_t>(value.value()); }

// Reads the bytes in order; zeros once they run out.
class ByteStream {
 public:
  ByteStream(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  std::uint8_t Byte() { return position_ < size_ ? data_[position_++] : 0; }
  Real6 Real() {
    Real6::Bytes bytes{};
    for (std::uint8_t& b : bytes) b = Byte();
    return Real6::FromBytes(bytes);
  }
  std::string_view Rest() const {
    return {reinterpret_cast<const char*>(data_) + std::min(position_, size_),
            size_ - std::min(position_, size_)};
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t position_ = 0;
};

class NoObserver : public core::RunObserver {
 public:
  void OnIteration(std::int16_t) override {}
};

bool SameRun(const core::DataSet& a, const core::DataSet& b) {
  for (int slot = 0; slot < core::kSlotCount; ++slot)
    if (!fuzz::SameEntry(a.slots[slot], b.slots[slot])) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t size) {
  ByteStream stream(input, size);
  const std::uint8_t flags = stream.Byte();
  core::MappingSettings settings;
  settings.iterations = static_cast<std::int16_t>(stream.Byte() % 9 - 1);
  settings.learningFactor = stream.Real();

  core::DataSet data;
  core::PositionGenerator generator;
  int count = 0;
  if (flags & 1) {
    count = stream.Byte() % (kMaxRunSlots + 1);
    for (int slot = 0; slot < count; ++slot)
      for (int k = 0; k < kDistanceComponents; ++k) data.slots[slot].composition[k] = stream.Real();
  } else {
    core::ReadSequenceFile(stream.Rest(), data, 0);
    count = std::min<int>(data.count, kMaxRunSlots);
  }
  core::ScatterPositions(data, generator, 0, core::kMaxProteins);
  if (flags & 4)
    for (int slot = 0; slot < count; ++slot) {
      data.slots[slot].x = stream.Real();
      data.slots[slot].y = stream.Real();
    }
  const bool placing = (flags & 2) != 0 && count > 0;
  const core::StartPosition start =
      (flags & 8) ? core::StartPosition::Current : core::StartPosition::Fresh;
  const core::RunSlots slots =
      placing ? core::RunSlots::Placing(count - 1, start) : core::RunSlots::WholeSet(count);
  fuzz::CheckDataSetSound(data);

  const core::DataSet before = data;
  core::MappingState state;
  state.error = 0.25L;  // what an earlier run left
  state.iterationCount = 32765;
  core::MappingState referenceState = state;
  core::DataSet referenceData = data;
  core::PositionGenerator referenceGenerator = generator;
  NoObserver observer;
  core::ErrorHistory history;
  core::ErrorHistory referenceHistory;
  {
    const test_support::FloatingPointTraps traps;
    history = core::RunMapping(data, settings, state, generator, slots, observer);
    referenceHistory =
        reference::RunMapping(referenceData, settings, referenceState, referenceGenerator, slots);
  }

  fuzz::CheckDataSetSound(data);
  fuzz::CheckStateSound(state);
  Check(state.error.value() >= 0 && state.normalisingSum.value() >= 0,
        "the error and the normalising sum are not negative");
  const std::size_t iterations = static_cast<std::size_t>(std::max<int>(settings.iterations, 0));
  Check(history.size() == iterations, "one history entry per iteration");
  for (const Real6 entry : history)
    Check(fuzz::IsStoredReal(entry) && entry.value() >= 0, "a history entry is a stored error");
  Check(Bits(state.previousError) == Bits(Real6(0.25L)), "previousError is the error found");
  Check(state.iterationCount == static_cast<std::int16_t>(32765 + iterations),
        "one count per iteration, wrapping");
  for (int slot = 0; slot < core::kSlotCount; ++slot)
    if (slot < slots.firstMoving || slot >= count)
      Check(fuzz::SameEntry(data.slots[slot], before.slots[slot]), "a fixed slot stays put");

  Check(SameRun(data, referenceData), "the layout is the reference's");
  Check(Bits(state.error) == Bits(referenceState.error) &&
            Bits(state.normalisingSum) == Bits(referenceState.normalisingSum),
        "the state is the reference's");
  Check(history.size() == referenceHistory.size() &&
            std::equal(history.begin(), history.end(), referenceHistory.begin(),
                       [](Real6 a, Real6 b) { return Bits(a) == Bits(b); }),
        "the history is the reference's");
  Check(generator.seed() == referenceGenerator.seed(), "the generator moved as the reference's");
  return 0;
}
