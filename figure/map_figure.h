#pragma once

#include <string>
#include <vector>

#include "figure/figure.h"

namespace figure {

inline constexpr int kMapFigureWidth = 1000;
inline constexpr int kMapFigureHeight = 800;

struct MapGroup {
  std::string name;  // as the legend shows it
  Rgb colour;
  MarkerShape shape = MarkerShape::Square;
};

struct MapPoint {
  double x = 0, y = 0;  // on the plane, y upwards
  std::string label;
  int group = 0;  // index into the groups
};

struct MapFigureInput {
  std::string title;
  std::vector<MapGroup> groups;
  std::vector<MapPoint> points;
};

// The points' extent fitted into the figure's plot area with the same scale
// on both axes; a marker per point in its group's colour and shape, its label
// placed beside it (PlaceLabels) with a leader line where it had to move; the
// title above; on the right a legend of the groups that occur, in group
// order, each with its count.
Figure LayOutMap(const MapFigureInput& input, const TextMeasure& measure);

// "NAME (COUNT)", as the legend writes a group.
std::string LegendText(const std::string& name, int count);

}  // namespace figure
