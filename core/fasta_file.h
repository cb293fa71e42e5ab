#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/data_set.h"
#include "core/sequence_file.h"
#include "files/line_stream.h"

namespace core {

// Sequence files whose name matches one of these, in any letter case, are
// read as FASTA; every other name as the program's own sequence format. A
// gzip file goes by its name without ".gz".
inline constexpr std::array<std::string_view, 4> kFastaPatterns{"*.fasta", "*.fa", "*.faa",
                                                                "*.fas"};
inline constexpr std::array<std::string_view, 4> kGzipFastaPatterns{"*.fasta.gz", "*.fa.gz",
                                                                    "*.faa.gz", "*.fas.gz"};

bool IsFastaFileName(std::string_view path);

// The name a FASTA header line (with or without its ">") gives a protein: the
// entry name of a database header "db|ACCESSION|ENTRY_NAME ...", otherwise
// the first word; either cut to the 6 characters of the name field.
std::string FastaName(std::string_view header);

// The first word after the first ">" of a header line, in either sequence
// format ("sp|P69905|HBA_HUMAN" of ">sp|P69905|HBA_HUMAN Hemoglobin ...").
std::string HeaderIdentifier(std::string_view header);

// The FASTA entry grammar shared by the reader and the placing of new
// sequences: an entry starts at a line beginning with ">", its sequence lines
// run to the next such line or the end. Lines before the first header are
// passed over.
class FastaEntryReader {
 public:
  // The entries of a file's bytes in memory; a byte-order mark before them
  // is passed over.
  explicit FastaEntryReader(std::string_view bytes);
  // The entries of the lines as they come.
  explicit FastaEntryReader(files::LineStream lines);

  // The next entry's header line (with its ">") and its sequence lines joined
  // and in upper case, so masked residues count. False when no entry is left.
  bool Next(std::string& header, std::string& text);
  // The same one line at a time, for entries of any length: the next
  // entry's header (what is left of the entry before is passed over), then
  // its sequence lines as they stand, until NextSequenceLine gives false.
  bool NextHeader(std::string& header);
  bool NextSequenceLine(std::string_view& line);
  // The number of the line of the header Next gave last.
  std::size_t headerLine() const { return headerLine_; }
  const files::LineStream& lines() const { return lines_; }

 private:
  void Take();

  files::LineStream lines_;
  std::string line_;  // the next entry's header while pending_
  bool pending_ = false;
  bool inEntry_ = false;  // sequence lines of the entry given last may follow
  std::size_t pendingLine_ = 0;
  std::size_t headerLine_ = 0;
};

// Reads the FASTA entries into slots start, start + 1, ...: residues count in
// either letter case, with no length limit; the composition is counted by
// CountComposition. Each slot keeps its header line (without the ">") as its
// description. The capacity rule is the nominal reader's: a further entry
// found while kMaxProteins are held sets tooMany.
SequenceReadResult ReadFastaFile(std::string_view bytes, DataSet& data, int start);

// The reader a file's name calls for.
SequenceReadResult ReadSequencesOf(std::string_view path, std::string_view bytes, DataSet& data,
                                   int start);

}  // namespace core
