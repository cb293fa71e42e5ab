#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "proteome/input_error.h"
#include "proteome/line_stream.h"
#include "text/csv_records.h"

namespace proteome {

// A CSV file read record by record (text::CsvRecords: a quoted field may run
// over line ends), its columns looked up by the names of its header line,
// each named once; blank lines between rows are passed over. What does not
// fit throws InputError naming file and line.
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
    return InputError(lines_->path(), line, reason);
  }
  // The line the row Next gave last starts on.
  std::size_t line_() const { return records_.line(); }
  const LineStream& lines() const { return *lines_; }

 private:
  bool Take(std::vector<std::string>& fields);

  // On the heap, so that the records' source stays where it is when the
  // reader moves.
  std::unique_ptr<LineStream> lines_;
  text::CsvRecords records_;
  std::vector<std::string> header_;
};

}  // namespace proteome
