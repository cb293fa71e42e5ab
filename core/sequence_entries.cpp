#include "core/sequence_entries.h"

namespace core {

namespace {

std::variant<OwnFormatEntryReader, FastaEntryReader> ReaderFor(SequenceGrammar grammar,
                                                               std::string_view bytes) {
  if (grammar == SequenceGrammar::Fasta) return FastaEntryReader(bytes);
  return OwnFormatEntryReader(bytes);
}

}  // namespace

SequenceEntries::SequenceEntries(SequenceGrammar grammar, std::string_view bytes)
    : reader_(ReaderFor(grammar, bytes)) {}

bool SequenceEntries::Next(SequenceEntry& entry) {
  if (auto* fasta = std::get_if<FastaEntryReader>(&reader_)) {
    if (!fasta->Next(entry.header, entry.text)) return false;
    entry.name = FastaName(entry.header);
    entry.description = entry.header.substr(1);
    entry.identifier = HeaderIdentifier(entry.header);
    return true;
  }
  auto& own = std::get<OwnFormatEntryReader>(reader_);
  if (!own.FindHeader(entry.header)) return false;
  entry.name = NameField(own.ReadNameLine());
  entry.description.clear();
  entry.identifier = HeaderIdentifier(entry.header);
  own.ReadSequenceText(entry.text);
  if (entry.text.size() > kMaxSequenceText) entry.text.resize(kMaxSequenceText);
  return true;
}

bool HoldsSequenceEntries(std::string_view path, std::string_view bytes) {
  SequenceEntry entry;
  return SequenceEntries(path, bytes).Next(entry);
}

bool MissesOwnFormatEnds(std::string_view path, std::string_view bytes) {
  if (GrammarOf(path) != SequenceGrammar::Own) return false;
  OwnFormatEntryReader reader(bytes);
  std::string header, text;
  bool any = false;
  while (reader.FindHeader(header)) {
    any = true;
    reader.ReadNameLine();
    reader.ReadSequenceText(text);
    if (text.find('*') != std::string::npos) return false;
  }
  return any;
}

SequenceReadResult ReadEntries(SequenceEntries entries, DataSet& data, int start) {
  SequenceReadResult result;
  data.count = static_cast<std::int16_t>(start);
  SequenceEntry entry;
  while (entries.Next(entry)) {
    if (data.count >= kMaxProteins) {
      result.tooMany = true;
      break;
    }
    ProteinEntry& slot = data.slots[data.count];
    slot.name = entry.name;
    slot.description = entry.description;
    slot.identifier = entry.identifier;
    CountComposition(entry.text, data, data.count);
    ++data.count;
  }
  SetShownCount(data);
  return result;
}

}  // namespace core
