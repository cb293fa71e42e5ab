#pragma once

#include <optional>
#include <string>
#include <vector>

#include "figure/map_figure.h"

namespace cli {

struct HtmlPoint {
  double x = 0, y = 0;  // on the plane, y upwards
  std::string id, description, value;
  int group = 0;
  figure::Rgb colour;
};

struct HtmlMapInput {
  std::string title;
  std::string column;  // the metadata column the values come from; empty for none
  std::vector<figure::MapGroup> groups;
  std::vector<HtmlPoint> points;  // in drawing order
  std::optional<figure::ColourBar> colourBar;
};

// One self-contained HTML page (its script inline, nothing fetched) that
// draws the map on a canvas: the wheel zooms about the pointer, dragging
// pans, hovering a point shows its id, description, organism (OS= of a
// UniProt-style header) and value, and clicking a legend entry hides or shows
// its group. The page's address may end in "#hover=ID" and "&zoom=Z" to open
// with that point's card shown and zoomed about it, so that a view can be
// linked to. Texts are written so that no byte of a name can end the script.
std::string HtmlMap(const HtmlMapInput& input);

}  // namespace cli
