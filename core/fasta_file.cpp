#include "core/fasta_file.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <utility>

#include "core/sequence_entries.h"
#include "files/file_names.h"
#include "headers/database_id.h"

namespace core {

namespace {

bool EndsWithIgnoringCase(std::string_view text, std::string_view end) {
  if (text.size() < end.size()) return false;
  return std::equal(end.begin(), end.end(), text.end() - static_cast<std::ptrdiff_t>(end.size()),
                    [](char a, char b) {
                      return std::tolower(static_cast<unsigned char>(a)) ==
                             std::tolower(static_cast<unsigned char>(b));
                    });
}

bool IsHeader(std::string_view line) { return !line.empty() && line.front() == '>'; }

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view FirstWord(std::string_view text) {
  std::size_t from = 0;
  while (from < text.size() && IsBlank(text[from])) ++from;
  std::size_t to = from;
  while (to < text.size() && !IsBlank(text[to])) ++to;
  return text.substr(from, to - from);
}

// Masked (lower-case) residues are still sequence: the text is counted in
// upper case, so the same residues give the same bits in either format.
void AppendUpperCase(std::string& text, std::string_view line) {
  for (const char c : line) text += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

bool IsFastaFileName(std::string_view path) {
  path = files::WithoutGzipSuffix(path);
  return std::any_of(
      kFastaPatterns.begin(), kFastaPatterns.end(),
      [path](std::string_view pattern) { return EndsWithIgnoringCase(path, pattern.substr(1)); });
}

std::string FastaName(std::string_view header) {
  if (!header.empty() && header.front() == '>') header.remove_prefix(1);
  const std::string_view word = FirstWord(header);
  const std::optional<headers::ThreeFields> fields = headers::ThreeFieldsOf(word);
  return NameField(fields ? fields->name : word);
}

std::string HeaderIdentifier(std::string_view header) {
  const std::size_t mark = header.find('>');
  if (mark == std::string_view::npos) return {};
  return std::string(FirstWord(header.substr(mark + 1)));
}

FastaEntryReader::FastaEntryReader(std::string_view bytes)
    : lines_(files::WithoutByteOrderMark(bytes)) {
  do {
    line_ = lines_.ReadLine();
  } while (!IsHeader(line_) && !lines_.AtEnd());
  pending_ = IsHeader(line_);
}

bool FastaEntryReader::Next(std::string& header, std::string& text) {
  if (!pending_) return false;
  header = std::move(line_);
  text.clear();
  pending_ = false;
  while (!lines_.AtEnd()) {
    line_ = lines_.ReadLine();
    if (IsHeader(line_)) {
      pending_ = true;
      break;
    }
    AppendUpperCase(text, line_);
  }
  return true;
}

SequenceReadResult ReadFastaFile(std::string_view bytes, DataSet& data, int start) {
  return ReadEntries(SequenceEntries(SequenceGrammar::Fasta, bytes), data, start);
}

SequenceReadResult ReadSequencesOf(std::string_view path, std::string_view bytes, DataSet& data,
                                   int start) {
  return ReadEntries(SequenceEntries(path, bytes), data, start);
}

}  // namespace core
