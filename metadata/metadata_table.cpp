#include "metadata/metadata_table.h"

#include <optional>
#include <set>

#include "files/text_lines.h"
#include "text/csv_line.h"
#include "text/shown_text.h"

namespace metadata {

namespace {

std::vector<std::string> TabFields(std::string_view line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t tab = line.find('\t', start);
    fields.emplace_back(line.substr(start, tab - start));
    if (tab == std::string_view::npos) return fields;
    start = tab + 1;
  }
}

}  // namespace

std::variant<MetadataTable, MetadataFault> ReadMetadataTable(std::string_view bytes) {
  files::LineReader lines(files::WithoutByteOrderMark(bytes));
  MetadataTable table;
  bool tabs = false;
  bool headerRead = false;
  for (std::size_t number = 1; !lines.AtEnd(); ++number) {
    const std::string line = lines.ReadLine();
    if (line.empty()) continue;
    if (!headerRead) tabs = line.find('\t') != std::string_view::npos;
    std::optional<std::vector<std::string>> fields;
    if (tabs)
      fields = TabFields(line);
    else
      fields = text::SplitCsvLine(line);
    if (!fields) return MetadataFault{number, "a quoted field is not closed as CSV closes it"};
    if (!headerRead) {
      std::set<std::string> names;
      for (const std::string& name : *fields) {
        if (name.empty()) return MetadataFault{number, "the header has a column without a name"};
        if (!names.insert(name).second)
          return MetadataFault{
              number, "the header names the column \"" + text::ShownName(name) + "\" twice"};
      }
      table.header = std::move(*fields);
      headerRead = true;
      continue;
    }
    if (fields->size() != table.header.size())
      return MetadataFault{number, std::to_string(fields->size()) +
                                       " fields where the header has " +
                                       std::to_string(table.header.size())};
    table.rows.push_back(std::move(*fields));
    table.lines.push_back(number);
  }
  if (!headerRead) return MetadataFault{0, "the file is empty: no header line"};
  return table;
}

}  // namespace metadata
