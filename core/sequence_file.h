#pragma once

#include <string>
#include <string_view>

#include "core/data_set.h"
#include "files/line_stream.h"

namespace core {

// Counts the twenty upper-case codes of the text into slot's composition:
// fractions, then the residue count. A text without any counted letter gives
// all zeros.
void CountComposition(std::string_view text, DataSet& data, int slot);

// The program's own entry grammar (FASTA files have FastaEntryReader), for
// opening, appending and placing alike: a header line with ">", a name line,
// sequence lines up to the first one holding "*".
class OwnFormatEntryReader {
 public:
  // The entries of a file's bytes in memory, read as they are.
  explicit OwnFormatEntryReader(std::string_view bytes);
  // The entries of the lines as they come.
  explicit OwnFormatEntryReader(files::LineStream lines);

  // Skips to the next header line. False when there is none, or when it is
  // the file's last line (such a header adds nothing).
  bool FindHeader(std::string& header);
  std::string ReadNameLine();
  // The joined sequence lines, however long.
  void ReadSequenceText(std::string& text);
  // The same one line at a time, for entries of any length: after the name
  // line, the sequence lines as they stand, until it gives false.
  bool NextSequenceLine(std::string_view& line);
  const files::LineStream& lines() const { return lines_; }

 private:
  files::LineStream lines_;
  std::string line_;
  bool inSequence_ = false;  // after a name line, before the line with "*"
};

struct SequenceReadResult {
  bool tooMany = false;  // a further entry was found while kMaxProteins were held
};

// Reads the entries of a sequence file's bytes into slots start, start + 1, ...;
// sets count and shownCount.
SequenceReadResult ReadSequenceFile(std::string_view bytes, DataSet& data, int start);

}  // namespace core
