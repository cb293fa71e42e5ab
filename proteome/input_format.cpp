#include "proteome/input_format.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>

#include "core/data_set.h"
#include "core/entry_rules.h"
#include "core/fasta_file.h"
#include "files/byte_source.h"
#include "files/peek_source.h"
#include "proteome/input_error.h"
#include "proteome/line_stream.h"
#include "text/csv_line.h"

namespace proteome {

namespace {

bool IsBlank(std::string_view line) {
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

bool IsFractionHeader(std::string_view line) {
  const auto fields = text::SplitCsvLine(line);
  if (!fields) return false;
  return std::all_of(core::AminoAlphabet.begin(), core::AminoAlphabet.end(), [&](char letter) {
    return std::find(fields->begin(), fields->end(), std::string(1, letter)) != fields->end();
  });
}

// The least width of FASTA's wrapped sequence lines that is told from a
// name line: a name is a few characters, the window program keeps six.
constexpr std::size_t kWrapWidth = 30;

// Whether the lines after a header that begins with ">" end an entry as the
// own format ends it before FASTA's next header comes. A second line as long
// as a third that does not end the entry, and as long as kWrapWidth at least,
// is FASTA's sequence wrapped at one width, not a name line.
bool EndsAsOwnFormat(files::LineStream& lines) {
  std::string name, line;
  if (!lines.Next(name) || core::IsHeader(name)) return false;
  for (bool third = true; lines.Next(line); third = false) {
    if (core::IsHeader(line)) return false;
    if (line.find('*') != std::string::npos) return true;
    if (third && line.size() == name.size() && name.size() >= kWrapWidth) return false;
  }
  return false;
}

// The names the other compressed inputs go by, beside ".gz", which the
// window program's name rule passes over itself.
std::string_view WithoutCompressedSuffix(std::string_view path) {
  constexpr std::array<std::string_view, 3> kSuffixes{".zst", ".xz", ".bz2"};
  for (const std::string_view suffix : kSuffixes) {
    if (path.size() < suffix.size()) continue;
    const std::string_view end = path.substr(path.size() - suffix.size());
    if (std::equal(end.begin(), end.end(), suffix.begin(),
                   [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; }))
      return path.substr(0, path.size() - suffix.size());
  }
  return path;
}

InputFormat OfName(std::string_view path) {
  return core::GrammarOf(WithoutCompressedSuffix(path)) == core::SequenceGrammar::Fasta
             ? InputFormat::Fasta
             : InputFormat::Own;
}

}  // namespace

bool InputFormatNamed(std::string_view name, std::optional<InputFormat>& format) {
  if (name == "auto")
    format = std::nullopt;
  else if (name == "fasta")
    format = InputFormat::Fasta;
  else if (name == "own")
    format = InputFormat::Own;
  else if (name == "table")
    format = InputFormat::Table;
  else
    return false;
  return true;
}

std::optional<InputFormat> SniffFormat(std::string_view start, bool whole, std::string_view path) {
  if (!whole) start = start.substr(0, start.find_last_of("\r\n") + 1);
  files::LineStream lines(std::make_unique<files::MemorySource>(start), true);
  std::string first;
  do {
    if (!lines.Next(first)) return OfName(path);
  } while (IsBlank(first));
  if (IsFractionHeader(first)) return InputFormat::Table;
  // Both readers pass over the lines before the first header.
  while (first.find('>') == std::string::npos)
    if (!lines.Next(first)) return std::nullopt;
  if (!core::IsHeader(first)) return InputFormat::Own;
  if (!EndsAsOwnFormat(lines)) return InputFormat::Fasta;
  return core::IsFastaFileName(WithoutCompressedSuffix(path)) ? InputFormat::Fasta
                                                              : InputFormat::Own;
}

std::string NeitherFormatReason() {
  return "the file is neither FASTA, the program's own sequence format nor a composition or map "
         "table: no line of it holds \">\" and its first is no CSV header with the columns A to Y";
}

OpenedInput OpenInput(const std::string& path, std::optional<InputFormat> format,
                      std::size_t maxLineLength) {
  auto source = std::make_unique<files::PeekSource>(OpenBytes(path));
  if (!format) {
    const std::string_view start = source->Peek(kSniffBytes);
    format = SniffFormat(start, source->ended(), path);
    // A failed read is told as such when the lines come to it.
    if (!format && source->failed()) format = OfName(path);
    if (!format) throw InputError(path, 0, NeitherFormatReason());
  }
  // FASTA and CSV are plain text formats: a byte-order mark before them is
  // passed over, as the window program's FASTA reader does; the own format
  // is read as it is.
  return {files::LineStream(std::move(source), *format != InputFormat::Own, 0, maxLineLength),
          *format};
}

}  // namespace proteome
