#include "proteome/map_table.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <set>
#include <variant>

#include "core/contour_map.h"
#include "core/data_set.h"
#include "core/mapping_state.h"
#include "files/file_bytes.h"
#include "proteome/input_error.h"
#include "proteome/line_stream.h"
#include "proteome/table_csv.h"
#include "scale/step_control.h"
#include "text/csv_records.h"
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

// A CSV file read record by record, its columns looked up by name.
class CsvReader {
 public:
  explicit CsvReader(const std::string& path)
      : lines_(path, true), records_([this](std::string& line, std::string_view& end) {
          if (!lines_.Next(line)) return false;
          end = lines_.lineEnd();
          return true;
        }) {
    if (!Take(header_)) throw InputError(path, 0, "the file is empty: no header line");
    if (const auto twice = NamedTwice(header_))
      throw Error(records_.line(),
                  "the header names the column \"" + text::ShownName(*twice) + "\" twice");
  }

  std::optional<std::size_t> Find(std::string_view name) const {
    for (std::size_t k = 0; k < header_.size(); ++k)
      if (header_[k] == name) return k;
    return std::nullopt;
  }

  std::size_t Need(std::string_view name) const {
    if (auto k = Find(name)) return *k;
    throw Error(1, "the header has no column \"" + std::string(name) + "\"");
  }

  // The next row's fields, each column of the header present; false at the end.
  bool Next(std::vector<std::string>& fields) {
    do {
      if (!Take(fields)) return false;
    } while (fields.empty());
    if (fields.size() != header_.size())
      throw Error(line_(), std::to_string(fields.size()) + " fields where the header has " +
                               std::to_string(header_.size()));
    return true;
  }

  double Number(const std::vector<std::string>& fields, std::size_t column) const {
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

  InputError Error(std::size_t line, const std::string& reason) const {
    return InputError(lines_.path(), line, reason);
  }
  // The line the row Next gave last starts on.
  std::size_t line_() const { return records_.line(); }

 private:
  bool Take(std::vector<std::string>& fields) {
    if (records_.Next(fields)) return true;
    if (const auto& fault = records_.fault()) throw Error(fault->line, fault->reason);
    return false;
  }

  LineStream lines_;
  text::CsvRecords records_;
  std::vector<std::string> header_;
};

double Position(const CsvReader& csv, const std::vector<std::string>& fields, std::size_t column) {
  const double value = csv.Number(fields, column);
  if (std::fabs(value) > scale::kFarCoordinate)
    throw csv.Error(csv.line_(), "the position " + fields[column] + " is too far out");
  return value;
}

}  // namespace

namespace {

bool IsContourMapName(const std::string& path) {
  if (path.size() < 4) return false;
  std::string end = path.substr(path.size() - 4);
  for (char& ch : end) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return end == ".map";
}

// A contour map of the window program: its proteins with their names as
// ids, compositions and positions, every stored real exactly a double.
MapTable ReadContourMapTable(const std::string& path) {
  auto read = files::ReadFileBytes(path, core::kContourMapBytes);
  if (auto* error = std::get_if<files::FileError>(&read))
    throw InputError::Unreadable(path, 0, error->reason);
  core::DataSet data;
  core::MappingState mapping;
  if (auto refusal = core::ReadContourMap(std::get<std::string>(read), data, mapping))
    throw InputError(path, 0, *refusal);
  if (data.count == 0) throw InputError(path, 0, "the map holds no protein");
  MapTable table;
  for (int slot = 0; slot < data.count; ++slot) {
    const core::ProteinEntry& entry = data.slots[slot];
    scale::Composition composition{};
    for (int k = 0; k < scale::kFractions; ++k) composition[k] = entry.composition[k].value();
    table.ids.push_back(entry.name);
    table.descriptions.push_back(entry.description);
    table.compositions.push_back(composition);
    table.layout.x.push_back(entry.x.value());
    table.layout.y.push_back(entry.y.value());
  }
  return table;
}

}  // namespace

MapTable ReadMapTable(const std::string& path) {
  if (IsContourMapName(path)) return ReadContourMapTable(path);
  CsvReader csv(path);
  std::size_t fractions[scale::kFractions];
  for (int k = 0; k < scale::kFractions; ++k)
    fractions[k] = csv.Need(std::string(1, core::AminoAlphabet[k]));
  const std::size_t x = csv.Need("x"), y = csv.Need("y");
  const std::optional<std::size_t> id = csv.Find("id") ? csv.Find("id") : csv.Find("name");
  const std::optional<std::size_t> description = csv.Find("description");
  MapTable table;
  std::vector<std::string> fields;
  while (csv.Next(fields)) {
    scale::Composition composition{};
    for (int k = 0; k < scale::kFractions; ++k) {
      composition[k] = csv.Number(fields, fractions[k]);
      if (composition[k] < 0 || composition[k] > 1)
        throw csv.Error(csv.line_(), "the fraction " + fields[fractions[k]] + " of " +
                                         core::AminoAlphabet[k] + " is not within 0 and 1");
    }
    table.compositions.push_back(composition);
    table.layout.x.push_back(Position(csv, fields, x));
    table.layout.y.push_back(Position(csv, fields, y));
    table.ids.push_back(id ? fields[*id] : std::string());
    table.descriptions.push_back(description ? fields[*description] : std::string());
  }
  if (table.compositions.empty()) throw csv.Error(csv.line_(), "the map holds no row");
  return table;
}

scale::Layout ReadStartTable(const std::string& path, const std::vector<std::string>& ids) {
  CsvReader csv(path);
  const std::size_t x = csv.Need("x"), y = csv.Need("y");
  const std::optional<std::size_t> id = csv.Find("id");
  scale::Layout layout;
  std::vector<std::string> fields;
  while (csv.Next(fields)) {
    const std::size_t k = layout.x.size();
    if (k >= ids.size())
      throw csv.Error(csv.line_(),
                      "more rows than the " + std::to_string(ids.size()) + " entries to map");
    if (id && fields[*id] != ids[k])
      throw csv.Error(csv.line_(), "the id \"" + fields[*id] + "\" where entry " +
                                       std::to_string(k + 1) + " is \"" + ids[k] + "\"");
    layout.x.push_back(Position(csv, fields, x));
    layout.y.push_back(Position(csv, fields, y));
  }
  if (layout.x.size() != ids.size())
    throw csv.Error(csv.line_(), std::to_string(layout.x.size()) + " rows for the " +
                                     std::to_string(ids.size()) + " entries to map");
  return layout;
}

}  // namespace proteome
