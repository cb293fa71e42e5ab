#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

#include "core/fasta_file.h"
#include "core/sequence_file.h"
#include "proteome/line_stream.h"
#include "proteome/map_settings.h"
#include "scale/compositions.h"

namespace proteome {

// One protein read from a sequence file, with its composition.
struct ProteinRow {
  std::string id;           // the first word of the header (FASTA) or of the name line
  std::string description;  // the header line without its ">"
  long long length = 0;     // residues counted
  scale::Composition fractions{};
  std::size_t line = 0;  // where its header stands
};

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

// The entries of a sequence file, one at a time, read by the window
// program's entry grammars (core::FastaEntryReader, core::OwnFormatEntryReader)
// over the file's lines as they come, counted line by line: memory holds one
// line whatever the length of an entry. FASTA where core::GrammarOf says so,
// otherwise the program's own sequence format. Residues count as
// core::CountComposition counts them, in double precision.
class EntryStream {
 public:
  explicit EntryStream(const std::string& path, ResidueLimit limit = {});
  // The entries of a part of the file that starts at the start of an entry
  // (or of the file); lines are numbered as in the whole file.
  EntryStream(const std::string& path, const ByteRange& range, ResidueLimit limit = {});

  const std::string& path() const { return path_; }
  // The next entry; false when none is left. An entry without any residue
  // to count or with more than the limit throws InputError, as do a line
  // too long and a failed read.
  bool Next(ProteinRow& row);
  // The lines read so far.
  std::size_t lines() const;

 private:
  using Reader = std::variant<core::FastaEntryReader, core::OwnFormatEntryReader>;
  EntryStream(const std::string& path, files::LineStream lines, ResidueLimit limit);
  template <typename EntryReader>
  void CountLines(EntryReader& reader, bool upperCase, ProteinRow& row);

  std::string path_;
  ResidueLimit limit_;
  Reader reader_;
  std::string header_;
};

}  // namespace proteome
