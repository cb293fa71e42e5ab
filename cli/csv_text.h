#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/entry_stream.h"

namespace cli {

// The header of every table aminomap-cli writes.
std::string TableHeader();

// One row of it; x and y are left empty when there is no position.
std::string TableRow(const ProteinRow& row, std::optional<double> x, std::optional<double> y);

// The shortest decimal text that reads back as the same double.
std::string ShortestText(double value);

// A field as CSV holds it: in double quotes, with its quotes doubled, when it
// holds a comma, a quote, a line end or spaces at either end.
std::string CsvField(std::string_view text);

// The fields of one CSV line (RFC 4180 quoting within the line); nothing when
// a quoted field is not closed or a quote stands inside an unquoted field.
std::optional<std::vector<std::string>> SplitCsvLine(std::string_view line);

}  // namespace cli
