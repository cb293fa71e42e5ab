/*
 * Decides whether a FASTA file can be read in pieces and finds the offsets to cut it at. The
 * decision takes both the format the expanded content shows and a look at the raw first bytes. The
 * cutting is one pass over the raw lines, in which the last part in the list is the one still
 * open.
 */
#include "proteome/fasta_parts.h"

#include <algorithm>
#include <limits>
#include <variant>

#include "core/entry_rules.h"
#include "files/byte_source.h"
#include "files/expander.h"
#include "proteome/input_error.h"
#include "proteome/input_format.h"

namespace proteome {

bool IsFastaInput(const std::string& path) {
  return OpenInput(path, std::nullopt).format == InputFormat::Fasta;
}

bool CanCutIntoParts(const std::string& path) {
  if (!IsFastaInput(path)) return false;
  auto opened = files::DescriptorSource::OpenRange(path, 0, files::kLongestMagic);
  auto* source = std::get_if<std::unique_ptr<files::DescriptorSource>>(&opened);
  if (!source) return false;  // the readers give their own message for the file
  std::string start;
  std::string_view piece;
  while (start.size() < files::kLongestMagic && !(*source)->Read(piece) && !piece.empty())
    start.append(piece);
  return files::ExpanderFor(start, 0) == nullptr;
}

std::vector<ByteRange> FastaParts(const std::string& path, std::uint64_t partSize,
                                  std::size_t maxResidues) {
  // The file's bytes as they are, cut where its lines start.
  constexpr ByteRange kWholeFile{0, std::numeric_limits<std::uint64_t>::max(), 0};
  LineStream lines(path, OpenLines(path, true, kWholeFile, LongestLineFor(maxResidues)),
                   "max_residues");
  partSize = std::max<std::uint64_t>(partSize, 1);

  std::vector<ByteRange> parts{ByteRange{}};
  bool header = false;
  std::string line;
  while (lines.Next(line)) {
    if (!core::IsHeader(line)) continue;
    header = true;
    const std::uint64_t at = lines.lineOffset();
    // With partSize 100 and headers at 0, 90, 130 and 260, the cuts fall at 130 (one part, 130 >=
    // 100) and 260 (two parts, 260 >= 200).
    if (at > 0 && at >= parts.size() * partSize) {
      parts.back().end = at;
      // The end stays 0 until the next cut or the end of the text sets it. The header is the new
      // part's own first line, hence the minus one.
      parts.push_back(ByteRange{at, 0, lines.lineNumber() - 1});
    }
  }
  if (!header) throw InputError(path, lines.lineNumber(), "no sequence entry found in the file");
  parts.back().end = lines.offset();
  return parts;
}

}  // namespace proteome
