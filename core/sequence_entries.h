#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "core/data_set.h"
#include "core/entry_rules.h"
#include "core/fasta_file.h"
#include "core/sequence_file.h"

namespace core {

// One entry of a sequence file, in either grammar.
struct SequenceEntry {
  std::string header;       // the header line as read
  std::string name;         // the name its slot gets
  std::string text;         // the sequence text CountComposition counts
  std::string description;  // FASTA: the header line without ">"; otherwise empty
  std::string identifier;   // HeaderIdentifier of the header line
};

// The most of an own-format entry's sequence text the window program keeps.
inline constexpr std::size_t kMaxSequenceText = 4000;

// Gives the entries of a sequence file one at a time: the program's own
// format, or FASTA with names by FastaName. Opening, appending and placing
// all read their files through it.
class SequenceEntries {
 public:
  SequenceEntries(SequenceGrammar grammar, std::string_view bytes);
  SequenceEntries(std::string_view path, std::string_view bytes)
      : SequenceEntries(GrammarOf(path), bytes) {}

  // False when no entry is left.
  bool Next(SequenceEntry& entry);

 private:
  std::variant<OwnFormatEntryReader, FastaEntryReader> reader_;
};

// Whether the bytes hold at least one entry in the grammar the path calls for.
bool HoldsSequenceEntries(std::string_view path, std::string_view bytes);

// Whether the path calls for the own format and the bytes hold entries in it
// of which none ends at a line holding "*", as the format's entries end: a
// file of another format (FASTA under another name) read as entries that run
// on into one another.
bool MissesOwnFormatEnds(std::string_view path, std::string_view bytes);

// Reads the entries into slots start, start + 1, ...; sets count and
// shownCount. A further entry found while kMaxProteins are held sets tooMany.
SequenceReadResult ReadEntries(SequenceEntries entries, DataSet& data, int start);

}  // namespace core
