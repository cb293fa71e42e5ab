#include "core/fasta_file.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>
#include <utility>

#include "core/entry_rules.h"
#include "core/sequence_entries.h"
#include "files/file_names.h"
#include "headers/database_id.h"
#include "headers/header_words.h"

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

}  // namespace

bool IsFastaFileName(std::string_view path) {
  path = files::WithoutGzipSuffix(path);
  return std::any_of(
      kFastaPatterns.begin(), kFastaPatterns.end(),
      [path](std::string_view pattern) { return EndsWithIgnoringCase(path, pattern.substr(1)); });
}

std::string FastaName(std::string_view header) {
  if (IsHeader(header)) header.remove_prefix(1);
  const std::string_view word = headers::FirstWord(header);
  const std::optional<headers::ThreeFields> fields = headers::ThreeFieldsOf(word);
  return NameField(fields ? fields->name : word);
}

std::string HeaderIdentifier(std::string_view header) {
  const std::size_t mark = header.find('>');
  if (mark == std::string_view::npos) return {};
  return std::string(headers::FirstWord(header.substr(mark + 1)));
}

FastaEntryReader::FastaEntryReader(std::string_view bytes)
    : FastaEntryReader(files::LineStream(std::make_unique<files::MemorySource>(bytes), true)) {}

FastaEntryReader::FastaEntryReader(files::LineStream lines) : lines_(std::move(lines)) {
  while (!pending_ && lines_.Next(line_)) Take();
}

// Whether line_ is the next entry's header.
void FastaEntryReader::Take() {
  pending_ = IsHeader(line_);
  if (pending_) pendingLine_ = lines_.lineNumber();
}

bool FastaEntryReader::Next(std::string& header, std::string& text) {
  if (!NextHeader(header)) return false;
  text.clear();
  std::string_view line;
  while (NextSequenceLine(line)) AppendUpperCase(text, line);
  return true;
}

bool FastaEntryReader::NextHeader(std::string& header) {
  std::string_view rest;
  while (NextSequenceLine(rest)) {
  }
  if (!pending_) return false;
  header = std::move(line_);
  headerLine_ = pendingLine_;
  pending_ = false;
  inEntry_ = true;
  return true;
}

bool FastaEntryReader::NextSequenceLine(std::string_view& line) {
  if (!inEntry_) return false;
  if (lines_.Next(line_))
    Take();
  else
    inEntry_ = false;
  if (pending_) inEntry_ = false;
  line = line_;
  return inEntry_;
}

SequenceReadResult ReadFastaFile(std::string_view bytes, DataSet& data, int start) {
  return ReadEntries(SequenceEntries(SequenceGrammar::Fasta, bytes), data, start);
}

SequenceReadResult ReadSequencesOf(std::string_view path, std::string_view bytes, DataSet& data,
                                   int start) {
  return ReadEntries(SequenceEntries(path, bytes), data, start);
}

}  // namespace core
