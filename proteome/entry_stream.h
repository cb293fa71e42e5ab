#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "core/fasta_file.h"
#include "core/sequence_file.h"
#include "proteome/input_format.h"
#include "proteome/line_stream.h"
#include "proteome/map_settings.h"
#include "proteome/protein_row.h"
#include "proteome/table_entries.h"
#include "scale/compositions.h"

namespace proteome {

// Counts the residues of an entry's sequence text (in upper case where it is
// FASTA) into row's length and fractions, as the readers count them; throws
// InputError naming path and row's line and id when there is none to count.
void CountResidues(std::string_view text, ProteinRow& row, const std::string& path);

// Counts a sequence given as it would stand in a FASTA entry, in either
// letter case, as the readers count a FASTA entry's residues; false when it
// holds none.
bool CountFastaSequence(std::string_view sequence, ProteinRow& row);

// The most residues an entry may hold, and the name of the setting that
// gives it, for the messages ("--max-residues"). No line may be longer than
// LongestLineFor(most).
struct ResidueLimit {
  std::size_t most = *kMaxResidues.defaultValue;
  std::string_view name = "--max-residues";
};

// The entries of an input, one at a time: of a sequence file, read by the
// window program's entry grammars (core::FastaEntryReader,
// core::OwnFormatEntryReader) over the file's lines as they come, counted
// line by line: memory holds one line whatever the length of an entry; or
// the rows of a table of compositions (TableEntryReader), whose lengths are
// given, so only its lines are held to the limit. The format is the one
// given, otherwise the one the content shows (OpenInput). Residues count as
// core::CountComposition counts them, in double precision.
class EntryStream {
 public:
  explicit EntryStream(const std::string& path, std::optional<InputFormat> format = std::nullopt,
                       ResidueLimit limit = {});
  // The entries of a part of a FASTA file that starts at the start of an
  // entry (or of the file); lines are numbered as in the whole file.
  EntryStream(const std::string& path, const ByteRange& range, ResidueLimit limit = {});

  const std::string& path() const { return path_; }
  // The next entry; false when none is left. An entry without any residue
  // to count or with more than the limit throws InputError, as do a line
  // too long and a failed read.
  bool Next(ProteinRow& row);
  // The lines read so far.
  std::size_t lines() const;
  // The bytes read so far (of the text, expanded where it is gzip data).
  std::uint64_t offset() const;

 private:
  using Reader = std::variant<core::FastaEntryReader, core::OwnFormatEntryReader, TableEntryReader>;
  EntryStream(const std::string& path, Reader reader, ResidueLimit limit);
  template <typename EntryReader>
  void CountLines(EntryReader& reader, bool upperCase, ProteinRow& row);

  std::string path_;
  ResidueLimit limit_;
  Reader reader_;
  std::string header_;
};

}  // namespace proteome
