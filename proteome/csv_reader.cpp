#include "proteome/csv_reader.h"

#include <charconv>
#include <cmath>
#include <set>
#include <utility>

#include "text/shown_text.h"

namespace proteome {

namespace {

// The first name a header holds a second time; nothing when each is once.
std::optional<std::string> NamedTwice(const std::vector<std::string>& header) {
  std::set<std::string_view> names;
  for (const std::string& name : header)
    if (!names.insert(name).second) return name;
  return std::nullopt;
}

}  // namespace

CsvReader::CsvReader(LineStream lines)
    : lines_(std::make_unique<LineStream>(std::move(lines))),
      records_([source = lines_.get()](std::string& line, std::string_view& end) {
        if (!source->Next(line)) return false;
        end = source->lineEnd();
        return true;
      }) {
  if (!Take(header_)) throw InputError(lines_->path(), 0, "the file is empty: no header line");
  if (const auto twice = NamedTwice(header_))
    throw Error(records_.line(),
                "the header names the column \"" + text::ShownName(*twice) + "\" twice");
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
  do {
    if (!Take(fields)) return false;
  } while (fields.empty());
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

bool CsvReader::Take(std::vector<std::string>& fields) {
  if (records_.Next(fields)) return true;
  if (const auto& fault = records_.fault()) throw Error(fault->line, fault->reason);
  return false;
}

}  // namespace proteome
