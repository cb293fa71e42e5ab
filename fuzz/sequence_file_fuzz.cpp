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
#include "checks/plain_text.h"
#include "core/data_set.h"
#include "core/sequence_entries.h"
#include "core/sequence_file.h"

namespace {

using core::DataSet;
using fuzz::Check;

// The entries the file holds, found by a plain reading of its grammar: every
// header (a line with ">" and a line after it) with its name line and the
// sequence lines up to the first one holding "*".
struct Entry {
  std::string name;
  fuzz::LetterCounts counts;
};

std::vector<Entry> ExpectedEntries(std::string_view bytes) {
  const std::vector<std::string> lines = fuzz::PlainLines(bytes);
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
    entry.counts = fuzz::CountLetters(text.substr(0, 4000));
    entries.push_back(entry);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t size) {
  if (size == 0) return 0;
  const int start = input[0] % (core::kMaxProteins + 1);
  const std::string_view bytes(reinterpret_cast<const char*>(input) + 1, size - 1);

  static const DataSet kMarked = fuzz::MarkedDataSet();
  DataSet data = kMarked;
  const bool tooMany = core::ReadSequenceFile(bytes, data, start).tooMany;

  const std::vector<Entry> entries = ExpectedEntries(bytes);
  fuzz::CheckEntriesRead(data, kMarked, start, entries.size(), tooMany);
  for (int i = 0; start + i < data.count; ++i) {
    const core::ProteinEntry& entry = data.slots[start + i];
    Check(entry.name.find_first_of("\r\n\x1a") == std::string::npos,
          "a name holds no line end and no end mark");
    fuzz::CheckCountedComposition(entry, static_cast<int>(core::kMaxSequenceText));
    Check(entry.name == entries[i].name, "an entry's name is its name line's start");
    Check(fuzz::HasComposition(entry, entries[i].counts), "an entry's letters are counted");
  }
  return 0;
}
