#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "core/fasta_file.h"
#include "core/sequence_file.h"

namespace core {

// One entry of a file of sequences to place into a map.
struct NewSequence {
  std::string header;  // the header line as read
  std::string name;    // the name the placed slot gets
  std::string text;    // the sequence text CountComposition counts
};

// Gives the entries of a file of sequences to place one at a time, by the
// grammar its name calls for (as ReadSequencesOf chooses): the program's own
// format, or FASTA with names by FastaName.
class NewSequenceReader {
 public:
  NewSequenceReader(std::string_view path, std::string_view bytes);

  // False when no entry is left.
  bool Next(NewSequence& entry);

 private:
  std::variant<SequenceEntryReader, FastaEntryReader> reader_;
};

}  // namespace core
