// The sequence reader on arbitrary bytes, against a plain reading of the
// entry grammar. The first byte picks the slot the entries are read into (0
// to 240, as appending to a set of that size); the rest is the file.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "checks/data_set_checks.h"
#include "checks/fuzz_check.h"
#include "core/data_set.h"
#include "core/sequence_file.h"

namespace {

using core::DataSet;
using fuzz::Check;

// The entries the file holds, found by a plain reading of its grammar: the
// file cut at its first end mark and split into lines, every header (a line
// with ">" and a line after it) with its name line and the sequence lines up
// to the first one holding "*".
struct Entry {
  std::string name;
  std::array<int, 20> letters{};
  int residues = 0;
};

std::vector<std::string> Lines(std::string_view bytes) {
  bytes = bytes.substr(0, bytes.find('\x1a'));
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\r' && bytes[i] != '\n') {
      line += bytes[i];
      continue;
    }
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    lines.push_back(line);
    line.clear();
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

std::vector<Entry> ExpectedEntries(std::string_view bytes) {
  const std::vector<std::string> lines = Lines(bytes);
  std::vector<Entry> entries;
  std::size_t i = 0;
  while (true) {
    while (i < lines.size() && lines[i].find('>') == std::string::npos) ++i;
    if (i + 1 >= lines.size()) return entries;  // no header, or one on the last line
    Entry entry;
    entry.name = lines[i + 1].substr(0, 6);
    std::string text;
    for (i += 2; i < lines.size(); ++i) {
      text += lines[i];
      if (lines[i].find('*') != std::string::npos) {
        ++i;
        break;
      }
    }
    for (const char c : text.substr(0, 4000)) {
      const std::size_t k = std::string_view("ACDEFGHIKLMNPQRSTVWY").find(c);
      if (k == std::string_view::npos) continue;
      ++entry.letters[k];
      ++entry.residues;
    }
    entries.push_back(entry);
  }
}

bool SameComposition(const core::ProteinEntry& slot, const Entry& entry) {
  if (slot.composition[core::kResidueCountIndex].value() != entry.residues) return false;
  for (int k = 0; k < 20; ++k) {
    const core::Real6 expected =
        entry.residues == 0
            ? core::Real6()
            : core::Real6(static_cast<core::Extended>(entry.letters[k]) / entry.residues);
    if (!(slot.composition[k] == expected)) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t size) {
  if (size == 0) return 0;
  const int start = input[0] % (core::kMaxProteins + 1);
  const std::string_view bytes(reinterpret_cast<const char*>(input) + 1, size - 1);

  static const DataSet kMarked = fuzz::MarkedDataSet();
  DataSet data = kMarked;
  const bool tooMany = core::ReadSequenceFile(bytes, data, start).tooMany;

  fuzz::CheckDataSetSound(data);
  Check(data.count >= start && data.count <= core::kMaxProteins, "count within start..240");
  Check(data.shownCount == data.count, "shownCount is count after a load");
  Check(!tooMany || data.count == core::kMaxProteins, "too many only with a full set");
  for (int slot = 0; slot < core::kSlotCount; ++slot) {
    const core::ProteinEntry& entry = data.slots[slot];
    const core::ProteinEntry& before = kMarked.slots[slot];
    if (slot < start || slot >= data.count) {
      Check(fuzz::SameEntry(entry, before), "a slot outside the entries read is untouched");
      continue;
    }
    Check(entry.x == before.x && entry.y == before.y, "reading moves no position");
    Check(entry.name.find_first_of("\r\n\x1a") == std::string::npos,
          "a name holds no line end and no end mark");
    fuzz::CheckCountedComposition(entry,
                                  static_cast<int>(core::SequenceEntryReader::kMaxSequenceText));
  }

  const std::vector<Entry> entries = ExpectedEntries(bytes);
  const std::size_t room = static_cast<std::size_t>(core::kMaxProteins - start);
  Check(static_cast<std::size_t>(data.count - start) == std::min(entries.size(), room),
        "every entry that fits is read");
  Check(tooMany == (entries.size() > room), "too many exactly when an entry does not fit");
  for (int i = 0; start + i < data.count; ++i) {
    Check(data.slots[start + i].name == entries[i].name,
          "an entry's name is its name line's start");
    Check(SameComposition(data.slots[start + i], entries[i]), "an entry's letters are counted");
  }
  return 0;
}
