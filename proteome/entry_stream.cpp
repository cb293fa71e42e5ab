#include "proteome/entry_stream.h"

#include <array>

#include "core/data_set.h"
#include "core/fasta_file.h"
#include "proteome/input_error.h"

namespace proteome {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string FirstWord(std::string_view text) {
  std::size_t from = 0;
  while (from < text.size() && IsBlank(text[from])) ++from;
  std::size_t to = from;
  while (to < text.size() && !IsBlank(text[to])) ++to;
  return std::string(text.substr(from, to - from));
}

void AppendUpperCase(std::string& text, const std::string& line) {
  for (const char c : line) text += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool IsFasta(const std::string& path) { return path == "-" || core::IsFastaFileName(path); }

}  // namespace

void CountResidues(const std::string& text, ProteinRow& row, const std::string& path) {
  std::array<long long, scale::kFractions> counts{};
  long long residues = 0;
  for (const char c : text) {
    const std::size_t k = core::AminoAlphabet.find(c);
    if (k == std::string_view::npos) continue;
    ++counts[k];
    ++residues;
  }
  if (residues == 0)
    throw InputError(path, row.line,
                     "the entry \"" + row.id + "\" holds none of the residues " +
                         std::string(core::AminoAlphabet));
  row.length = residues;
  for (int k = 0; k < scale::kFractions; ++k)
    row.fractions[k] = static_cast<double>(counts[k]) / static_cast<double>(residues);
}

// FASTA is a plain text format: a byte-order mark before it is passed over,
// as the window program's reader does; the own format is read as it is.
EntryStream::EntryStream(const std::string& path)
    : lines_(path, IsFasta(path)), fasta_(IsFasta(path)) {}

EntryStream::EntryStream(const std::string& path, const ByteRange& range)
    : lines_(path, IsFasta(path) && range.begin == 0, range), fasta_(IsFasta(path)) {}

bool EntryStream::Next(ProteinRow& row) {
  std::string text;
  if (!(fasta_ ? NextFasta(row, text) : NextOwn(row, text))) return false;
  CountResidues(text, row, path());
  return true;
}

// As core's FASTA reader: an entry starts at a line beginning with ">",
// its sequence lines run to the next such line; lines before the first
// header are passed over.
bool EntryStream::NextFasta(ProteinRow& row, std::string& text) {
  while (!pending_) {
    if (!lines_.Next(line_)) return false;
    pending_ = !line_.empty() && line_.front() == '>';
    pendingLine_ = lines_.lineNumber();
  }
  row.description = line_.substr(1);
  row.id = FirstWord(row.description);
  row.line = pendingLine_;
  pending_ = false;
  while (lines_.Next(line_)) {
    if (!line_.empty() && line_.front() == '>') {
      pending_ = true;
      pendingLine_ = lines_.lineNumber();
      break;
    }
    AppendUpperCase(text, line_);
  }
  return true;
}

// As core's reader of the own format: a header line holding ">" anywhere (one that
// is the last line adds nothing), a name line, sequence lines up to and with
// the first one holding "*". Lower-case letters count nothing here.
bool EntryStream::NextOwn(ProteinRow& row, std::string& text) {
  do {
    if (!lines_.Next(line_)) return false;
  } while (line_.find('>') == std::string::npos);
  if (lines_.AtEnd()) return false;
  row.line = lines_.lineNumber();
  row.description = line_.substr(line_.find('>') + 1);
  std::string name;
  lines_.Next(name);
  row.id = FirstWord(name);
  while (lines_.Next(line_)) {
    text += line_;
    if (line_.find('*') != std::string::npos) break;
  }
  return true;
}

}  // namespace proteome
