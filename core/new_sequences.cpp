#include "core/new_sequences.h"

namespace core {

namespace {

std::variant<SequenceEntryReader, FastaEntryReader> ReaderFor(std::string_view path,
                                                              std::string_view bytes) {
  if (IsFastaFileName(path)) return FastaEntryReader(bytes);
  return SequenceEntryReader(bytes);
}

}  // namespace

NewSequenceReader::NewSequenceReader(std::string_view path, std::string_view bytes)
    : reader_(ReaderFor(path, bytes)) {}

bool NewSequenceReader::Next(NewSequence& entry) {
  if (auto* fasta = std::get_if<FastaEntryReader>(&reader_)) {
    if (!fasta->Next(entry.header, entry.text)) return false;
    entry.name = FastaName(entry.header);
    return true;
  }
  auto& nominal = std::get<SequenceEntryReader>(reader_);
  if (nominal.AtEnd() || !nominal.FindHeader(entry.header)) return false;
  entry.name = NameField(nominal.ReadNameLine());
  entry.text = nominal.ReadSequenceText();
  return true;
}

}  // namespace core
