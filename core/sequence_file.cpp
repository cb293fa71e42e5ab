#include "core/sequence_file.h"

#include <array>
#include <memory>
#include <utility>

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

OwnFormatEntryReader::OwnFormatEntryReader(std::string_view bytes)
    : lines_(std::make_unique<files::MemorySource>(bytes)) {}

OwnFormatEntryReader::OwnFormatEntryReader(files::LineStream lines) : lines_(std::move(lines)) {}

bool OwnFormatEntryReader::FindHeader(std::string& header) {
  while (lines_.Next(header))
    if (header.find('>') != std::string::npos) return !lines_.AtEnd();
  return false;
}

std::string OwnFormatEntryReader::ReadNameLine() {
  std::string name;
  lines_.Next(name);
  inSequence_ = true;
  return name;
}

void OwnFormatEntryReader::ReadSequenceText(std::string& text) {
  text.clear();
  std::string_view line;
  while (NextSequenceLine(line)) text += line;
}

bool OwnFormatEntryReader::NextSequenceLine(std::string_view& line) {
  if (!inSequence_ || !lines_.Next(line_)) {
    inSequence_ = false;
    return false;
  }
  inSequence_ = line_.find('*') == std::string::npos;
  line = line_;
  return true;
}

SequenceReadResult ReadSequenceFile(std::string_view bytes, DataSet& data, int start) {
  return ReadEntries(SequenceEntries(SequenceGrammar::Own, bytes), data, start);
}

}  // namespace core
