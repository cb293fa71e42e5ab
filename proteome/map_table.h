#pragma once

#include <string>
#include <vector>

#include "proteome/entry_stream.h"
#include "scale/compositions.h"
#include "scale/sammon_run.h"

namespace proteome {

// A finished map read back: the rows of a table that aminomap-cli wrote, or
// of an `aminomap-batch export-csv` file, or (by the name *.map, in any case)
// a contour map the window program saved. Columns are found by their names in
// the header: the twenty fractions A to Y, x and y, and the id (or the name
// of an export). Every row must hold every column, fractions within 0 and 1
// and a position; anything else throws InputError naming file and line.
struct MapTable {
  std::vector<std::string> ids;
  std::vector<std::string> descriptions;  // empty where the table has no description column
  std::vector<scale::Composition> compositions;
  scale::Layout layout;
};

MapTable ReadMapTable(const std::string& path);

// A start for map: a CSV whose header has x and y, one row per entry in the
// order of the entries; where it has an id column, each row's id must be its
// entry's (ids, in order). A map written before is such a file.
scale::Layout ReadStartTable(const std::string& path, const std::vector<std::string>& ids);

}  // namespace proteome
