#include "metadata/metadata_table.h"

#include <set>

#include "files/text_lines.h"
#include "text/csv_records.h"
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

// The first line that is not empty holds a tab.
bool TabSeparated(std::string_view bytes) {
  files::LineReader lines(bytes);
  while (!lines.AtEnd()) {
    const std::string line = lines.ReadLine();
    if (!line.empty()) return line.find('\t') != std::string::npos;
  }
  return false;
}

}  // namespace

std::variant<MetadataTable, MetadataFault> ReadMetadataTable(std::string_view bytes) {
  bytes = files::WithoutByteOrderMark(bytes);
  files::LineReader lines(bytes);
  const bool tabs = TabSeparated(bytes);
  text::CsvRecords csv([&lines](std::string& line, std::string_view& end) {
    if (lines.AtEnd()) return false;
    line = lines.ReadLine();
    end = lines.lineEnd();
    return true;
  });
  std::size_t number = 0;
  // TSV has no quoting: each of its lines is a record.
  const auto next = [&](std::vector<std::string>& fields) {
    if (!tabs) {
      const bool got = csv.Next(fields);
      number = csv.line();
      return got;
    }
    if (lines.AtEnd()) return false;
    const std::string line = lines.ReadLine();
    ++number;
    fields = line.empty() ? std::vector<std::string>() : TabFields(line);
    return true;
  };
  MetadataTable table;
  bool headerRead = false;
  for (std::vector<std::string> fields; next(fields);) {
    if (fields.empty()) continue;
    if (!headerRead) {
      std::set<std::string> names;
      for (const std::string& name : fields) {
        if (name.empty()) return MetadataFault{number, "the header has a column without a name"};
        if (!names.insert(name).second)
          return MetadataFault{
              number, "the header names the column \"" + text::ShownName(name) + "\" twice"};
      }
      table.header = std::move(fields);
      headerRead = true;
      continue;
    }
    if (fields.size() != table.header.size())
      return MetadataFault{number, std::to_string(fields.size()) + " fields where the header has " +
                                       std::to_string(table.header.size())};
    table.rows.push_back(std::move(fields));
    table.lines.push_back(number);
  }
  if (const auto& fault = csv.fault()) return MetadataFault{fault->line, fault->reason};
  if (!headerRead) return MetadataFault{0, "the file is empty: no header line"};
  return table;
}

}  // namespace metadata
