#include "proteome/entry_stream.h"

#include <array>
#include <utility>

#include "core/data_set.h"
#include "core/entry_rules.h"
#include "headers/header_words.h"
#include "proteome/input_error.h"

namespace proteome {

namespace {

// The residues of an entry's text, counted piece by piece.
class ResidueCount {
 public:
  // With eitherCase, lower-case codes count as FASTA residues do.
  void Add(std::string_view text, bool eitherCase) {
    for (char c : text) {
      if (eitherCase && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      const std::size_t k = core::AminoAlphabet.find(c);
      if (k == std::string_view::npos) continue;
      ++counts_[k];
      ++residues_;
    }
  }
  std::size_t residues() const { return residues_; }
  // Fills row's length and fractions; false when there is none.
  bool Into(ProteinRow& row) const {
    if (residues_ == 0) return false;
    row.length = static_cast<long long>(residues_);
    for (int k = 0; k < scale::kFractions; ++k)
      row.fractions[k] = static_cast<double>(counts_[k]) / static_cast<double>(residues_);
    return true;
  }

 private:
  std::array<std::size_t, scale::kFractions> counts_{};
  std::size_t residues_ = 0;
};

bool Count(std::string_view text, ProteinRow& row) {
  ResidueCount count;
  count.Add(text, false);
  return count.Into(row);
}

std::string NoResidues(const ProteinRow& row) {
  return "the entry \"" + row.id + "\" holds none of the residues " +
         std::string(core::AminoAlphabet);
}

using Reader = std::variant<core::FastaEntryReader, core::OwnFormatEntryReader, TableEntryReader>;

const files::LineStream& LinesOf(const Reader& reader) {
  return std::visit([](const auto& r) -> const files::LineStream& { return r.lines(); }, reader);
}

}  // namespace

void CountResidues(std::string_view text, ProteinRow& row, const std::string& path) {
  if (!Count(text, row)) throw InputError(path, row.line, NoResidues(row));
}

bool CountFastaSequence(std::string_view sequence, ProteinRow& row) {
  std::string text;
  core::AppendUpperCase(text, sequence);
  return Count(text, row);
}

namespace {

// FASTA and a table are read by their lines; the limit names itself when a
// line is too long.
Reader ReaderOf(const std::string& path, OpenedInput input, std::string_view limitName) {
  switch (input.format) {
    case InputFormat::Fasta:
      return core::FastaEntryReader(std::move(input.lines));
    case InputFormat::Own:
      return core::OwnFormatEntryReader(std::move(input.lines));
    case InputFormat::Table:
      break;
  }
  return TableEntryReader(LineStream(path, std::move(input.lines), limitName));
}

}  // namespace

EntryStream::EntryStream(const std::string& path, std::optional<InputFormat> format,
                         ResidueLimit limit)
    : EntryStream(path,
                  ReaderOf(path, OpenInput(path, format, LongestLineFor(limit.most)), limit.name),
                  limit) {}

// A part is cut from a FASTA file; only the first one can begin with a
// byte-order mark.
EntryStream::EntryStream(const std::string& path, const ByteRange& range, ResidueLimit limit)
    : EntryStream(path,
                  core::FastaEntryReader(
                      OpenLines(path, range.begin == 0, range, LongestLineFor(limit.most))),
                  limit) {}

EntryStream::EntryStream(const std::string& path, Reader reader, ResidueLimit limit)
    : path_(path), limit_(limit), reader_(std::move(reader)) {}

// The entry's sequence lines, counted as they come and refused as soon as
// they pass the limit.
template <typename EntryReader>
void EntryStream::CountLines(EntryReader& reader, bool upperCase, ProteinRow& row) {
  ResidueCount count;
  std::string_view line;
  // A line cut short by a failure is not counted: the failure is told.
  while (reader.NextSequenceLine(line) && !reader.lines().failure()) {
    count.Add(line, upperCase);
    if (count.residues() > limit_.most)
      throw InputError(path_, row.line,
                       "the entry \"" + row.id + "\" is longer than " +
                           std::to_string(limit_.most) + " residues (" + std::string(limit_.name) +
                           ")");
  }
  ThrowOnFailure(reader.lines(), path_, limit_.name);
  if (!count.Into(row)) throw InputError(path_, row.line, NoResidues(row));
}

std::size_t EntryStream::lines() const { return LinesOf(reader_).lineNumber(); }

std::uint64_t EntryStream::offset() const { return LinesOf(reader_).offset(); }

bool EntryStream::Next(ProteinRow& row) {
  if (auto* table = std::get_if<TableEntryReader>(&reader_)) return table->Next(row);
  if (auto* fasta = std::get_if<core::FastaEntryReader>(&reader_)) {
    const bool found = fasta->NextHeader(header_);
    ThrowOnFailure(fasta->lines(), path_, limit_.name);
    if (!found) return false;
    row.description = header_.substr(1);
    row.id = headers::FirstWord(row.description);
    row.line = fasta->headerLine();
    CountLines(*fasta, true, row);
    return true;
  }
  auto& own = std::get<core::OwnFormatEntryReader>(reader_);
  const bool found = own.FindHeader(header_);
  ThrowOnFailure(own.lines(), path_, limit_.name);
  if (!found) return false;
  row.line = own.lines().lineNumber();
  row.description = header_.substr(header_.find('>') + 1);
  row.id = headers::FirstWord(own.ReadNameLine());
  ThrowOnFailure(own.lines(), path_, limit_.name);
  CountLines(own, false, row);
  return true;
}

}  // namespace proteome
