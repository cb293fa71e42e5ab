#include "text/csv_line.h"

#include <utility>

#include "text/csv_fields.h"

namespace text {

std::optional<std::vector<std::string>> SplitCsvLine(std::string_view line, BareQuotes bareQuotes) {
  CsvFields fields(bareQuotes);
  if (fields.Take(line) != CsvFields::Taken::Whole) return std::nullopt;
  return std::move(fields).Fields();
}

std::string CsvField(std::string_view text) {
  const bool quoted = text.find_first_of(",\"\r\n") != std::string_view::npos ||
                      (!text.empty() && (text.front() == ' ' || text.back() == ' '));
  if (!quoted) return std::string(text);
  std::string field = "\"";
  for (const char c : text) {
    if (c == '"') field += '"';
    field += c;
  }
  return field + '"';
}

std::string_view Trimmed(std::string_view field) {
  const std::size_t first = field.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return field.substr(first, field.find_last_not_of(" \t") - first + 1);
}

}  // namespace text
