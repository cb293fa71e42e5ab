#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "proteome/input_error.h"
#include "proteome/line_stream.h"

namespace proteome {

// A CSV file read row by row (text::SplitCsvLine's dialect), its columns
// looked up by the names of its header line; blank lines between rows are
// passed over. What does not fit throws InputError naming file and line.
class CsvReader {
 public:
  explicit CsvReader(const std::string& path) : CsvReader(LineStream(path, true)) {}
  explicit CsvReader(LineStream lines);

  std::optional<std::size_t> Find(std::string_view name) const;
  // The column's index; refused when the header has none of that name.
  std::size_t Need(std::string_view name) const;

  // The next row's fields, each column of the header present; false at the end.
  bool Next(std::vector<std::string>& fields);

  // The field as a finite number.
  double Number(const std::vector<std::string>& fields, std::size_t column) const;

  InputError Error(std::size_t line, const std::string& reason) const {
    return InputError(lines_.path(), line, reason);
  }
  // The number of the line read last.
  std::size_t line_() const { return lines_.lineNumber(); }
  const LineStream& lines() const { return lines_; }

 private:
  std::vector<std::string> Split(const std::string& line) const;

  LineStream lines_;
  std::vector<std::string> header_;
};

}  // namespace proteome
