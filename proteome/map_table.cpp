/*
 * Reads entries' positions from files into parallel vectors, in which one index stands for the
 * same entry throughout. A map table comes from a binary contour map or a CSV, chosen by the file
 * name's ending, and brings compositions and names along. A start table is a CSV that gives
 * positions alone and must match the caller's entries row for row. Both CSV paths find their
 * columns before the first row and hold coordinates to the same bound.
 */
#include "proteome/map_table.h"

#include <cctype>
#include <cmath>
#include <optional>
#include <variant>

#include "core/contour_map.h"
#include "core/data_set.h"
#include "core/mapping_state.h"
#include "files/file_bytes.h"
#include "proteome/csv_reader.h"
#include "proteome/input_error.h"
#include "proteome/table_csv.h"
#include "proteome/table_entries.h"
#include "scale/step_control.h"

namespace proteome {

namespace {

// The bound holds on both sides of zero, and a value equal to it passes. The message quotes the
// field as written, not the parsed number.
double Position(const CsvReader& csv, const std::vector<std::string>& fields, std::size_t column) {
  const double value = csv.Number(fields, column);
  if (std::fabs(value) > scale::kFarCoordinate)
    throw csv.Error(csv.line_(), "the position " + fields[column] + " is too far out");
  return value;
}

}  // namespace

namespace {

// Compares the last four characters without regard to case, so "run.MAP" counts. The cast to
// unsigned char is needed because tolower is undefined for negative values other than EOF.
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
  // Refused here so that a table from either kind of file holds at least one entry.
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
  const FractionColumns fractions = FindFractionColumns(csv);
  const std::size_t x = csv.Need("x"), y = csv.Need("y");
  // The "id" column wins when both are there; "name" is the fallback.
  const std::optional<std::size_t> id = csv.Find("id") ? csv.Find("id") : csv.Find("name");
  const std::optional<std::size_t> description = csv.Find("description");
  MapTable table;
  std::vector<std::string> fields;
  while (csv.Next(fields)) {
    table.compositions.push_back(FractionsOf(csv, fields, fractions));
    table.layout.x.push_back(Position(csv, fields, x));
    table.layout.y.push_back(Position(csv, fields, y));
    // A missing column still adds an empty string per row, which keeps the vectors equally long.
    table.ids.push_back(id ? fields[*id] : std::string());
    table.descriptions.push_back(description ? fields[*description] : std::string());
  }
  if (table.compositions.empty()) throw csv.Error(csv.line_(), "the map holds no row");
  return table;
}

// Rows are matched to ids by order. An id column is optional and serves as a check, not as a
// lookup, so the right ids in another order are refused.
scale::Layout ReadStartTable(const std::string& path, const std::vector<std::string>& ids) {
  CsvReader csv(path);
  const std::size_t x = csv.Need("x"), y = csv.Need("y");
  const std::optional<std::size_t> id = csv.Find("id");
  scale::Layout layout;
  std::vector<std::string> fields;
  while (csv.Next(fields)) {
    // The count of positions stored so far is this row's index from 0, so it is taken before the
    // row is added.
    const std::size_t k = layout.x.size();
    // Must come before ids[k] is read below: with 5 ids, the sixth row has k = 5 and is refused
    // here.
    if (k >= ids.size())
      throw csv.Error(csv.line_(),
                      "more rows than the " + std::to_string(ids.size()) + " entries to map");
    if (id && fields[*id] != ids[k])
      throw csv.Error(csv.line_(), "the id \"" + fields[*id] + "\" where entry " +
                                       std::to_string(k + 1) + " is \"" + ids[k] + "\"");
    layout.x.push_back(Position(csv, fields, x));
    layout.y.push_back(Position(csv, fields, y));
  }
  // Extra rows were refused in the loop, so a difference here means too few: 4 rows for 5 entries,
  // say.
  if (layout.x.size() != ids.size())
    throw csv.Error(csv.line_(), std::to_string(layout.x.size()) + " rows for the " +
                                     std::to_string(ids.size()) + " entries to map");
  return layout;
}

}  // namespace proteome
