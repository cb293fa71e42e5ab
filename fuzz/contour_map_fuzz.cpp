// The contour map reader on arbitrary bytes. A refused file changes nothing;
// an accepted one loads a sound set, and writing it back is canonical: the
// bytes written read back as the same set and write again as the same
// bytes.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "checks/data_set_checks.h"
#include "checks/fuzz_check.h"
#include "core/contour_map.h"
#include "core/data_set.h"
#include "core/mapping_state.h"

namespace {

using fuzz::Check;

core::MappingState MarkedState() {
  core::MappingState state;
  state.iterationCount = 123;
  state.error = 0.125L;
  state.previousError = 0.5L;
  state.normalisingSum = 3.25L;
  return state;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(input), size);
  static const core::DataSet kMarked = fuzz::MarkedDataSet();
  static const core::MappingState kMarkedState = MarkedState();
  core::DataSet data = kMarked;
  core::MappingState state = kMarkedState;
  const std::optional<std::string> refusal = core::ReadContourMap(bytes, data, state);
  if (refusal) {
    Check(!refusal->empty(), "a refusal gives its reason");
    Check(fuzz::SameDataSet(data, kMarked) && fuzz::SameState(state, kMarkedState),
          "a refused map changes nothing");
    return 0;
  }
  Check(size == core::kContourMapBytes, "only a whole map is accepted");
  fuzz::CheckDataSetSound(data);
  fuzz::CheckStateSound(state);
  Check(!data.placingMode, "opening a map ends placing");
  Check(state.previousError == kMarkedState.previousError &&
            state.normalisingSum == kMarkedState.normalisingSum,
        "the map sets only the error and the iteration count");
  for (int slot = data.count; slot < core::kSlotCount; ++slot)
    Check(fuzz::SameEntry(data.slots[slot], kMarked.slots[slot]),
          "a slot beyond the map's count is untouched");

  const std::string written = core::EncodeContourMap(data, state);
  Check(written.size() == core::kContourMapBytes, "a map is written whole");
  core::DataSet again = kMarked;
  core::MappingState againState = kMarkedState;
  Check(!core::ReadContourMap(written, again, againState), "a written map reads back");
  Check(fuzz::SameSlots(again, data) && fuzz::SameState(againState, state),
        "a written map reads back as the same set");
  Check(core::EncodeContourMap(again, againState) == written,
        "writing it again gives the same bytes");
  return 0;
}
