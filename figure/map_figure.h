#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "figure/figure.h"

namespace figure {

inline constexpr int kMapFigureWidth = 1000;
inline constexpr int kMapFigureHeight = 800;
// The heights a canvas may take when it follows the layout.
inline constexpr int kShortestMapFigure = 360;
inline constexpr int kTallestMapFigure = 1000;

struct MapGroup {
  std::string name;  // as the legend shows it
  Rgb colour;
  MarkerShape shape = MarkerShape::Square;
};

struct MapPoint {
  double x = 0, y = 0;  // on the plane, y upwards
  std::string label;
  int group = 0;              // index into the groups
  std::optional<Rgb> colour;  // in place of its group's, as a colour bar tells
};

// Values told by colour: the points' own colours are SequentialColour of
// their values scaled from low (0) to high (1).
struct ColourBar {
  std::string title;
  double low = 0, high = 0;
};

struct MapFigureInput {
  std::string title;
  std::vector<MapGroup> groups;
  std::vector<MapPoint> points;
  std::string distanceUnit;  // what the scale bar measures, after its length
  // The canvas as tall as the layout needs at the figure's width (within the
  // heights above) instead of kMapFigureHeight, so that neither a flat nor
  // a round layout leaves a blank band.
  bool heightFromLayout = false;
  // With more points than this the figure names none and draws them as
  // small translucent markers (DenseMarkers), so that density shows.
  std::size_t namedPointsLimit = std::numeric_limits<std::size_t>::max();
  std::optional<ColourBar> colourBar;  // under the legend
};

// The markers of a figure that names no point: smaller and more translucent
// the more points there are.
struct DenseMarkers {
  double radius;
  std::uint8_t opacity;
};
DenseMarkers DenseMarkersFor(std::size_t points);

// The points' extent fitted into the figure's plot area with the same scale
// on both axes; a marker per point in its group's colour and shape, its label
// placed beside it (PlaceLabels) with a leader line where it had to move; the
// title above, wrapped to the width; under it the legend of the groups that
// occur, in group order, each with its count, in rows; under the plot a scale
// bar of a round length in the layout's units; the colour bar, if any,
// under the legend: its title, the low value, the bar, the high value.
Figure LayOutMap(const MapFigureInput& input, const TextMeasure& measure);

// "NAME (COUNT)", as the legend writes a group: the name isolated in its
// direction where it holds controls of it (text::BidiIsolated).
std::string LegendText(const std::string& name, int count);

}  // namespace figure
