#include "proteome/entry_stream.h"

#include <array>
#include <utility>

#include "core/data_set.h"
#include "core/entry_rules.h"
#include "headers/header_words.h"
#include "proteome/input_error.h"

namespace proteome {

namespace {

bool Count(std::string_view text, ProteinRow& row) {
  std::array<long long, scale::kFractions> counts{};
  long long residues = 0;
  for (const char c : text) {
    const std::size_t k = core::AminoAlphabet.find(c);
    if (k == std::string_view::npos) continue;
    ++counts[k];
    ++residues;
  }
  if (residues == 0) return false;
  row.length = residues;
  for (int k = 0; k < scale::kFractions; ++k)
    row.fractions[k] = static_cast<double>(counts[k]) / static_cast<double>(residues);
  return true;
}

using Reader = std::variant<core::FastaEntryReader, core::OwnFormatEntryReader, TableEntryReader>;

const files::LineStream& LinesOf(const Reader& reader) {
  return std::visit([](const auto& r) -> const files::LineStream& { return r.lines(); }, reader);
}

}  // namespace

void CountResidues(std::string_view text, ProteinRow& row, const std::string& path) {
  if (!Count(text, row))
    throw InputError(path, row.line,
                     "the entry \"" + row.id + "\" holds none of the residues " +
                         std::string(core::AminoAlphabet));
}

bool CountFastaSequence(std::string_view sequence, ProteinRow& row) {
  std::string text;
  core::AppendUpperCase(text, sequence);
  return Count(text, row);
}

namespace {

Reader ReaderOf(const std::string& path, OpenedInput input) {
  switch (input.format) {
    case InputFormat::Fasta:
      return core::FastaEntryReader(std::move(input.lines));
    case InputFormat::Own:
      return core::OwnFormatEntryReader(std::move(input.lines));
    case InputFormat::Table:
      break;
  }
  return TableEntryReader(LineStream(path, std::move(input.lines)));
}

}  // namespace

EntryStream::EntryStream(const std::string& path, std::optional<InputFormat> format)
    : EntryStream(path, ReaderOf(path, OpenInput(path, format))) {}

// A part is cut from a FASTA file; only the first one can begin with a
// byte-order mark.
EntryStream::EntryStream(const std::string& path, const ByteRange& range)
    : EntryStream(path, core::FastaEntryReader(OpenLines(path, range.begin == 0, range))) {}

EntryStream::EntryStream(const std::string& path, Reader reader)
    : path_(path), reader_(std::move(reader)) {}

std::size_t EntryStream::lines() const { return LinesOf(reader_).lineNumber(); }

std::uint64_t EntryStream::offset() const { return LinesOf(reader_).offset(); }

bool EntryStream::Next(ProteinRow& row) {
  bool found = false;
  if (auto* fasta = std::get_if<core::FastaEntryReader>(&reader_)) {
    found = fasta->Next(header_, text_);
    if (found) {
      row.description = header_.substr(1);
      row.id = headers::FirstWord(row.description);
      row.line = fasta->headerLine();
    }
  } else if (auto* table = std::get_if<TableEntryReader>(&reader_)) {
    return table->Next(row);
  } else {
    auto& own = std::get<core::OwnFormatEntryReader>(reader_);
    found = own.FindHeader(header_);
    if (found) {
      row.line = own.lines().lineNumber();
      row.description = header_.substr(header_.find('>') + 1);
      row.id = headers::FirstWord(own.ReadNameLine());
      own.ReadSequenceText(text_);
    }
  }
  ThrowOnFailure(LinesOf(reader_), path_);
  if (!found) return false;
  CountResidues(text_, row, path_);
  return true;
}

}  // namespace proteome
