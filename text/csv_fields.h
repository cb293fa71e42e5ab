#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "text/csv_line.h"

namespace text {

// The fields of one CSV record taken in line by line: the one reading of the
// dialect's quoting, for a single line and for records that span lines.
class CsvFields {
 public:
  enum class Taken {
    Whole,      // the record may end here
    QuoteOpen,  // a quoted field goes on past the line
    Malformed,  // a quoted field runs on into other text, or a refused bare quote
  };

  explicit CsvFields(BareQuotes bareQuotes) : bareQuotes_(bareQuotes) {}

  // Takes the record's next line, without its end.
  Taken Take(std::string_view line);
  // The end of the line taken last, which belongs to the open quoted field.
  void TakeLineEnd(std::string_view end) { fields_.back() += end; }

  // Of the lines taken, from 1: the one where the last quoted field opened.
  std::size_t quoteLine() const { return quoteLine_; }
  std::vector<std::string> Fields() && { return std::move(fields_); }

 private:
  enum class State { FieldStart, Unquoted, Quoted, QuoteInQuoted };

  BareQuotes bareQuotes_;
  State state_ = State::FieldStart;
  std::vector<std::string> fields_ = std::vector<std::string>(1);
  std::size_t lines_ = 0;
  std::size_t quoteLine_ = 0;
};

}  // namespace text
