#include "text/csv_line.h"

namespace text {

std::optional<std::vector<std::string>> SplitCsvLine(std::string_view line, BareQuotes bareQuotes) {
  std::vector<std::string> fields(1);
  std::size_t k = 0;
  while (k <= line.size()) {
    std::string& field = fields.back();
    if (k < line.size() && line[k] == '"') {
      for (++k;; ++k) {
        if (k >= line.size()) return std::nullopt;
        if (line[k] == '"') {
          if (k + 1 < line.size() && line[k + 1] == '"') {
            field += '"';
            ++k;
            continue;
          }
          ++k;
          break;
        }
        field += line[k];
      }
      if (k < line.size() && line[k] != ',') return std::nullopt;
    } else {
      while (k < line.size() && line[k] != ',') {
        if (line[k] == '"' && bareQuotes == BareQuotes::Refused) return std::nullopt;
        field += line[k++];
      }
    }
    if (k >= line.size()) break;
    ++k;  // the comma
    fields.emplace_back();
  }
  return fields;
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
