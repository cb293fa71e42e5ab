#include "proteome/fasta_parts.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <limits>
#include <string_view>

#include "core/entry_rules.h"
#include "proteome/input_error.h"

namespace proteome {

namespace {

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

}  // namespace

bool IsFastaInput(const std::string& path) {
  return core::GrammarOf(WithoutCompressedSuffix(path)) == core::SequenceGrammar::Fasta;
}

std::vector<ByteRange> FastaParts(const std::string& path, std::uint64_t partSize) {
  // The file's bytes as they are, cut where its lines start.
  constexpr ByteRange kWholeFile{0, std::numeric_limits<std::uint64_t>::max(), 0};
  LineStream lines(path, true, kWholeFile);
  partSize = std::max<std::uint64_t>(partSize, 1);

  std::vector<ByteRange> parts{ByteRange{}};
  bool header = false;
  std::string line;
  while (lines.Next(line)) {
    if (!core::IsHeader(line)) continue;
    header = true;
    const std::uint64_t at = lines.lineOffset();
    if (at > 0 && at >= parts.size() * partSize) {
      parts.back().end = at;
      parts.push_back(ByteRange{at, 0, lines.lineNumber() - 1});
    }
  }
  if (!header) throw InputError(path, lines.lineNumber(), "no sequence entry found in the file");
  parts.back().end = lines.offset();
  return parts;
}

}  // namespace proteome
