#pragma once

#include <cstddef>
#include <string>

#include "proteome/line_stream.h"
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
void CountResidues(const std::string& text, ProteinRow& row, const std::string& path);

// The entries of a sequence file, one at a time, by the entry rules of the
// window program's readers (core::SequenceEntries), with no limit on the
// length of a sequence: FASTA where core::IsFastaFileName says so (and for
// standard input), otherwise the program's own sequence format. Residues
// count as core::CountComposition counts them, in double precision.
class EntryStream {
 public:
  explicit EntryStream(const std::string& path);
  // The entries of a part of the file that starts at the start of an entry
  // (or of the file); lines are numbered as in the whole file.
  EntryStream(const std::string& path, const ByteRange& range);

  const std::string& path() const { return lines_.path(); }
  // The next entry; false when none is left. An entry without any residue
  // to count throws InputError.
  bool Next(ProteinRow& row);
  // The lines read so far.
  std::size_t lines() const { return lines_.lineNumber(); }

 private:
  bool NextFasta(ProteinRow& row, std::string& text);
  bool NextOwn(ProteinRow& row, std::string& text);

  LineStream lines_;
  bool fasta_;
  std::string line_;
  bool pending_ = false;  // line_ holds the next FASTA header
  std::size_t pendingLine_ = 0;
};

}  // namespace proteome
