// The FASTA reader on arbitrary bytes, against a plain reading of its
// grammar. The first byte picks the slot the entries are read into (0 to
// 240, as appending to a set of that size); the rest is the file.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "checks/data_set_checks.h"
#include "checks/fuzz_check.h"
#include "checks/plain_text.h"
#include "core/data_set.h"
#include "core/fasta_file.h"

namespace {

using fuzz::Check;

// Every line that begins with ">" starts an entry; its sequence is the lines
// up to the next one, letters of either case.
struct Entry {
  std::string header;
  fuzz::LetterCounts counts;
};

std::vector<Entry> ExpectedEntries(std::string_view bytes) {
  std::vector<Entry> entries;
  std::string text;
  for (const std::string& line : fuzz::PlainLines(fuzz::WithoutLeadingMark(bytes))) {
    if (!line.empty() && line.front() == '>') {
      if (!entries.empty()) entries.back().counts = fuzz::CountLetters(text);
      entries.push_back({line, {}});
      text.clear();
      continue;
    }
    for (const char c : line) text += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  }
  if (!entries.empty()) entries.back().counts = fuzz::CountLetters(text);
  return entries;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Whether word is the first word of header after its ">".
bool IsFirstWord(std::string_view word, std::string_view header) {
  std::string_view after = header.substr(1);
  while (!after.empty() && IsBlank(after.front())) after.remove_prefix(1);
  return after.substr(0, word.size()) == word && std::none_of(word.begin(), word.end(), IsBlank) &&
         (after.size() == word.size() || IsBlank(after[word.size()]));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t size) {
  if (size == 0) return 0;
  const int start = input[0] % (core::kMaxProteins + 1);
  const std::string_view bytes(reinterpret_cast<const char*>(input) + 1, size - 1);

  static const core::DataSet kMarked = fuzz::MarkedDataSet();
  core::DataSet data = kMarked;
  const bool tooMany = core::ReadFastaFile(bytes, data, start).tooMany;

  const std::vector<Entry> entries = ExpectedEntries(bytes);
  fuzz::CheckEntriesRead(data, kMarked, start, entries.size(), tooMany);
  for (int i = 0; start + i < data.count; ++i) {
    const core::ProteinEntry& slot = data.slots[start + i];
    const Entry& entry = entries[static_cast<std::size_t>(i)];
    Check(slot.description == entry.header.substr(1), "the header is kept as the description");
    Check(IsFirstWord(slot.identifier, entry.header), "the identifier is the header's first word");
    Check(slot.name == core::FastaName(entry.header), "the name is the header's");
    Check(fuzz::HasComposition(slot, entry.counts), "an entry's letters of either case count");
  }
  return 0;
}
