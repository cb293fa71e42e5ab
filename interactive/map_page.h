#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "figure/figure.h"
#include "files/file_error.h"

namespace interactive {

struct PageCategory {
  std::string name;  // as the legend shows it
  figure::Rgb colour;
};

struct PagePoint {
  std::string id;
  std::string description;
  std::string organism;             // empty where unknown
  std::vector<std::string> fields;  // one per field name of the map, empty where unknown
  double x = 0, y = 0;              // on the plane, y upwards
  int category = 0;                 // index into the categories
};

// A plain table of points for the page: nothing here knows where they came
// from.
struct PageMap {
  std::string title;
  std::string distanceUnit;             // what the scale bar measures, after its length
  std::vector<std::string> fieldNames;  // the metadata columns the tooltip lists
  std::vector<PageCategory> categories;
  std::vector<PagePoint> points;
};

// One self-contained HTML page that draws the map on a canvas: pan by
// dragging, zoom with the wheel around the cursor, a tooltip on hover, a
// legend whose categories toggle on click, a scale bar that follows the zoom.
// Everything it needs is inline; it opens from disk with no network. Points
// whose coordinates are not finite, or whose category is out of range, are
// counted in the page's note and not drawn.
std::string MapPage(const PageMap& map);

// Whether path names a page: it ends in ".html", in any letter case.
bool IsMapPageName(std::string_view path);

// The page written to path in one replacing write: on any failure what was
// at path stays as it was.
std::optional<files::FileError> WriteMapPage(const PageMap& map, const std::string& path);

}  // namespace interactive
