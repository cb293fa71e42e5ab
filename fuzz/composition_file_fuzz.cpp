// The composition file reader on arbitrary bytes. A refused file changes
// nothing; an accepted one loads a sound set of N + 1 entries and leaves the
// other slots alone, and the set written out again in the file's own form
// (the count, then each name on a line of its own followed by its numbers)
// reads back as the same set.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "checks/data_set_checks.h"
#include "checks/fuzz_check.h"
#include "core/composition_file.h"
#include "core/data_set.h"
#include "core/numeric.h"

namespace {

using fuzz::Check;

// Eighteen significant digits: enough for every Real6 to read back.
std::string CompositionFileOf(const core::DataSet& data) {
  std::string text = std::to_string(data.count - 1) + "\r\n";
  for (int slot = 0; slot < data.count; ++slot) {
    text += data.slots[slot].name + "\r\n";
    for (const core::Real6 value : data.slots[slot].composition)
      text += core::FormatSci(value, 26) + "\r\n";
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(input), size);
  static const core::DataSet kMarked = fuzz::MarkedDataSet();
  core::DataSet data = kMarked;
  const std::optional<std::string> refusal = core::ReadCompositionFile(bytes, data);
  if (refusal) {
    Check(!refusal->empty(), "a refusal gives its reason");
    Check(fuzz::SameDataSet(data, kMarked), "a refused file changes nothing");
    return 0;
  }
  fuzz::CheckDataSetSound(data);
  Check(data.count >= 0 && data.count <= core::kMaxProteins, "N + 1 entries, 0 to 240");
  Check(data.shownCount == data.count, "shownCount is count after a load");
  for (int slot = 0; slot < core::kSlotCount; ++slot) {
    const core::ProteinEntry& entry = data.slots[slot];
    const core::ProteinEntry& before = kMarked.slots[slot];
    if (slot >= data.count) {
      Check(fuzz::SameEntry(entry, before), "a slot beyond the file's entries is untouched");
      continue;
    }
    Check(entry.x == before.x && entry.y == before.y, "reading moves no position");
    Check(entry.name.find_first_of("\r\n\x1a") == std::string::npos,
          "a name holds no line end and no end mark");
  }

  core::DataSet again = kMarked;
  const std::optional<std::string> reread =
      core::ReadCompositionFile(CompositionFileOf(data), again);
  Check(!reread.has_value(), "the set written out reads back");
  Check(fuzz::SameSlots(again, data), "the set written out reads back as the same set");
  return 0;
}
