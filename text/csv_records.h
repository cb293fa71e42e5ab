#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/csv_line.h"

namespace text {

// Gives the next line of a text without its end, and the end it had: "\r",
// "\n" or "\r\n", empty where the text ended. False when no line is left.
using NextLine = std::function<bool(std::string& line, std::string_view& end)>;

// Why records stopped before the end of the lines.
struct CsvFault {
  std::size_t line = 0;  // from 1
  std::string reason;
};

// The records of a CSV text read from its lines. While a quoted field is
// open at a line's end the record goes on over the next line, the field
// keeping the end that was there (CR, LF or CR LF) as it was. An empty line
// outside a quoted field is a record of no fields.
class CsvRecords {
 public:
  explicit CsvRecords(NextLine nextLine, BareQuotes bareQuotes = BareQuotes::Refused)
      : nextLine_(std::move(nextLine)), bareQuotes_(bareQuotes) {}

  // The next record's fields; false at the end of the lines or at a fault,
  // which fault() then tells: malformed quoting on the line where it stands,
  // or a quoted field open at the end of the text on the line where it opened.
  bool Next(std::vector<std::string>& fields);

  // The line the record Next gave last starts on, from 1.
  std::size_t line() const { return firstLine_; }
  const std::optional<CsvFault>& fault() const { return fault_; }

 private:
  bool Refuse(std::size_t line, std::string reason);

  NextLine nextLine_;
  BareQuotes bareQuotes_;
  std::size_t lines_ = 0;
  std::size_t firstLine_ = 0;
  std::optional<CsvFault> fault_;
  std::string line_;
};

}  // namespace text
