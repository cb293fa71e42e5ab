#include "core/sequence_file.h"

#include <array>

#include "core/sequence_entries.h"

namespace core {

void CountComposition(std::string_view text, DataSet& data, int slot) {
  std::array<Real6, kCompositionSize>& composition = data.slots[slot].composition;
  std::array<Real6, 20> counts{};
  Real6 residues;
  for (const char c : text) {
    const std::size_t k = AminoAlphabet.find(c);
    if (k == std::string_view::npos) continue;
    counts[k] = counts[k] + 1.0L;
    residues = residues + 1.0L;
  }
  for (std::size_t k = 0; k < counts.size(); ++k)
    composition[k] = residues == Real6() ? 0.0L : Extended(counts[k]) / Extended(residues);
  composition[kResidueCountIndex] = residues;
}

OwnFormatEntryReader::OwnFormatEntryReader(std::string_view bytes) : lines_(bytes) {}

bool OwnFormatEntryReader::AtEnd() const { return lines_.AtEnd(); }

bool OwnFormatEntryReader::FindHeader(std::string& header) {
  do {
    header = lines_.ReadLine();
  } while (header.find('>') == std::string::npos && !lines_.AtEnd());
  return !lines_.AtEnd();
}

std::string OwnFormatEntryReader::ReadNameLine() { return lines_.ReadLine(); }

std::string OwnFormatEntryReader::ReadSequenceText() {
  std::string text;
  while (!lines_.AtEnd()) {
    const std::string line = lines_.ReadLine();
    if (text.size() < kMaxSequenceText)
      text.append(line, 0, std::min(line.size(), kMaxSequenceText - text.size()));
    if (line.find('*') != std::string::npos) break;
  }
  return text;
}

SequenceReadResult ReadSequenceFile(std::string_view bytes, DataSet& data, int start) {
  return ReadEntries(SequenceEntries(SequenceGrammar::Own, bytes), data, start);
}

}  // namespace core
