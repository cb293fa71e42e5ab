#include "proteome/csv_reader.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "text/csv_line.h"

namespace proteome {

CsvReader::CsvReader(LineStream lines) : lines_(std::move(lines)) {
  std::string line;
  if (!lines_.Next(line)) throw InputError(lines_.path(), 0, "the file is empty: no header line");
  header_ = Split(line);
}

std::optional<std::size_t> CsvReader::Find(std::string_view name) const {
  for (std::size_t k = 0; k < header_.size(); ++k)
    if (header_[k] == name) return k;
  return std::nullopt;
}

std::size_t CsvReader::Need(std::string_view name) const {
  if (auto k = Find(name)) return *k;
  throw Error(1, "the header has no column \"" + std::string(name) + "\"");
}

bool CsvReader::Next(std::vector<std::string>& fields) {
  std::string line;
  do {
    if (!lines_.Next(line)) return false;
  } while (line.empty() && !lines_.AtEnd());
  if (line.empty() && lines_.AtEnd()) return false;
  fields = Split(line);
  if (fields.size() != header_.size())
    throw Error(line_(), std::to_string(fields.size()) + " fields where the header has " +
                             std::to_string(header_.size()));
  return true;
}

double CsvReader::Number(const std::vector<std::string>& fields, std::size_t column) const {
  const std::string& field = fields[column];
  double value = 0;
  const auto result = std::from_chars(field.data(), field.data() + field.size(), value);
  if (field.empty()) throw Error(line_(), "the column \"" + header_[column] + "\" is empty");
  if (result.ec != std::errc() || result.ptr != field.data() + field.size() ||
      !std::isfinite(value))
    throw Error(line_(), "\"" + field + "\" in the column \"" + header_[column] +
                             "\" is not a finite number");
  return value;
}

std::vector<std::string> CsvReader::Split(const std::string& line) const {
  auto fields = text::SplitCsvLine(line);
  if (!fields) throw Error(lines_.lineNumber(), "a quoted field is not closed as CSV closes it");
  return *fields;
}

}  // namespace proteome
