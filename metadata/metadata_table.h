#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace metadata {

// A table of annotations: a header line naming the columns, then rows.
struct MetadataTable {
  std::vector<std::string> header;
  std::vector<std::vector<std::string>> rows;
  std::vector<std::size_t> lines;  // the line each row stands on, from 1
};

// What is wrong with a table, and on which line (0 for none).
struct MetadataFault {
  std::size_t line = 0;
  std::string reason;
};

// TSV when the header line holds a tab, else CSV (a field may be in double
// quotes, "" inside being one quote, and line ends inside kept as they are);
// a leading UTF-8 byte-order mark is passed over, lines end in LF, CR or
// CRLF, empty lines are passed over. The header needs at least one column,
// each named, no name twice; every row has the header's number of fields.
std::variant<MetadataTable, MetadataFault> ReadMetadataTable(std::string_view bytes);

}  // namespace metadata
