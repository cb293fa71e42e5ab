/*
 * Lays out a map from the top down: title, legend, optional colour bar, framed plot, then a scale
 * bar beneath it. LayOutMap drives the helpers, which append lines, markers and texts to one
 * shared Figure. Those that stack content return its bottom edge, from which the next block's top
 * is taken, so their order fixes the layout. The space left over decides the single scale that
 * carries layout coordinates onto the canvas. Text sizes come from the measure callback, so
 * positions depend on the fonts behind it.
 */
#include "figure/map_figure.h"

#include <algorithm>
#include <cmath>

#include "figure/chart_axis.h"
#include "figure/label_placement.h"
#include "figure/number_text.h"
#include "figure/sequential_palette.h"
#include "figure/text_lines.h"
#include "text/bidi_isolation.h"

namespace figure {

namespace {

constexpr double kMargin = 24;
constexpr double kMarkerRadius = 6;
constexpr double kSwatch = 16;
constexpr double kSwatchGap = 6;   // between swatch and text
constexpr double kLegendGap = 20;  // between legend entries in a row
// Room inside the plot frame for the labels of the outermost markers, which
// turn inwards when they meet the frame.
constexpr double kPadX = 40;
// Room above and below, in label heights: more where the canvas grows for it
// (a flat layout) than where the layout would shrink for it.
constexpr double kPadYLines = 1.2;
constexpr double kGrownPadYLines = 2.2;
// The scale bar's length: at most this share of the plot's width.
constexpr double kScaleBarShare = 0.25;
constexpr double kScaleBarTick = 8;
constexpr double kColourBarWidth = 400;
constexpr double kColourBarHeight = 16;
constexpr int kColourBarSteps = 160;

// Bounds in the layout's own units, where y grows upwards: maxY is the edge drawn at the top.
struct Extent {
  double minX, maxX, minY, maxY;
};

// Needs at least one point, since it starts from front(); LayOutMap calls it only for a non-empty
// list.
Extent ExtentOf(const std::vector<MapPoint>& points) {
  Extent e{points.front().x, points.front().x, points.front().y, points.front().y};
  for (const MapPoint& p : points) {
    e.minX = std::min(e.minX, p.x);
    e.maxX = std::max(e.maxX, p.x);
    e.minY = std::min(e.minY, p.y);
    e.maxY = std::max(e.maxY, p.y);
  }
  return e;
}

void AddFrame(Figure& figure, const Box& box, Rgb colour) {
  const double l = box.left, t = box.top, r = box.right(), b = box.bottom();
  figure.lines.push_back({l, t, r, t, colour, 1});
  figure.lines.push_back({r, t, r, b, colour, 1});
  figure.lines.push_back({r, b, l, b, colour, 1});
  figure.lines.push_back({l, b, l, t, colour, 1});
}

// The groups that occur, in rows across the figure from top; gives the
// bottom of the last row.
double AddLegend(Figure& figure, const MapFigureInput& input, const TextMeasure& measure,
                 double top) {
  std::vector<int> counts(input.groups.size(), 0);
  // Each group must be a valid index into input.groups; nothing here checks it.
  for (const MapPoint& p : input.points) ++counts[static_cast<std::size_t>(p.group)];
  const double right = figure.width - kMargin;
  double x = kMargin, y = top, rowHeight = 0;
  for (std::size_t g = 0; g < input.groups.size(); ++g) {
    if (counts[g] == 0) continue;
    const MapGroup& group = input.groups[g];
    const std::string text = LegendText(group.name, counts[g]);
    const TextSize size = measure(FontRole::Legend, text);
    const double width = kSwatch + kSwatchGap + size.width;
    // The first entry of a row never wraps, so one wider than the whole row stays where it is
    // instead of leaving an empty row above it.
    if (x > kMargin && x + width > right) {
      x = kMargin;
      y += rowHeight + 4;
    }
    // At least kSwatch once an entry is drawn, so a rowHeight of 0 at the end means that no group
    // occurred and the legend takes no room.
    rowHeight = std::max({rowHeight, size.height, kSwatch});
    figure.markers.push_back(
        {x + kSwatch / 2, y + size.height / 2, kSwatch / 2, group.shape, group.colour, true});
    figure.texts.push_back(
        {{x + kSwatch + kSwatchGap, y, size.width, size.height}, text, FontRole::Legend, kBlack});
    x += width + kLegendGap;
  }
  return rowHeight > 0 ? y + rowHeight : top;
}

// One row: the title, the low value, the bar of colours, the high value;
// gives the row's bottom.
double AddColourBar(Figure& figure, const ColourBar& bar, const TextMeasure& measure, double top) {
  const TextSize title = measure(FontRole::Legend, bar.title);
  const std::string lowText = ValueText(bar.low), highText = ValueText(bar.high);
  const TextSize low = measure(FontRole::Legend, lowText);
  const TextSize high = measure(FontRole::Legend, highText);
  const double rowHeight = std::max({title.height, low.height, kColourBarHeight});
  double x = kMargin;
  figure.texts.push_back(
      {{x, top, title.width, title.height}, bar.title, FontRole::Legend, kBlack});
  x += title.width + kLegendGap;
  figure.texts.push_back({{x, top, low.width, low.height}, lowText, FontRole::Legend, kBlack});
  x += low.width + kSwatchGap;
  // Vertical strokes a little wider than their spacing, so that no seam shows.
  const double step = kColourBarWidth / kColourBarSteps;
  const double barTop = top + (rowHeight - kColourBarHeight) / 2;
  // Each stroke is 400 / 160 = 2.5 apart and 3 wide, and takes the colour at its middle: the first
  // lies at x + 1.25 with t = 0.5 / 160, the last has t = 159.5 / 160.
  for (int k = 0; k < kColourBarSteps; ++k) {
    const double centre = x + (k + 0.5) * step;
    figure.lines.push_back({centre, barTop, centre, barTop + kColourBarHeight,
                            SequentialColour((k + 0.5) / kColourBarSteps), step + 0.5});
  }
  x += kColourBarWidth + kSwatchGap;
  figure.texts.push_back({{x, top, high.width, high.height}, highText, FontRole::Legend, kBlack});
  return top + rowHeight;
}

// A bar of a round length under the plot's left corner, its length and
// unit beside it.
void AddScaleBar(Figure& figure, const std::string& unit, double scale, const Box& plot,
                 const TextMeasure& measure) {
  // Dividing by scale turns canvas length into layout units, so scale must be above 0, as both
  // callers check. A plot 952 wide at 100 per unit allows 238 / 100 = 2.38 units; the rounded
  // length is multiplied by scale again to draw the bar.
  const RoundNumber length = RoundNumberBelow(kScaleBarShare * plot.width / scale);
  const std::string text = length.Text() + (unit.empty() ? "" : " " + unit);
  const TextSize size = measure(FontRole::Axis, text);
  const double y = plot.bottom() + 10 + size.height / 2;
  const double left = plot.left;
  const double right = left + length.Value() * scale;
  figure.lines.push_back({left, y, right, y, kBlack, 2});
  figure.lines.push_back({left, y - kScaleBarTick / 2, left, y + kScaleBarTick / 2, kBlack, 2});
  figure.lines.push_back({right, y - kScaleBarTick / 2, right, y + kScaleBarTick / 2, kBlack, 2});
  figure.texts.push_back(
      {{right + 10, y - size.height / 2, size.width, size.height}, text, FontRole::Axis, kBlack});
}

}  // namespace

// The limits are inclusive: 2000 points still get radius 4, 2001 get radius 3.
DenseMarkers DenseMarkersFor(std::size_t points) {
  if (points <= 2000) return {4, 153};
  if (points <= 20000) return {3, 102};
  return {2.5, 64};
}

// AddLegend measures this same string, so the isolation is part of the width it reserves.
std::string LegendText(const std::string& name, int count) {
  return text::BidiIsolated(name) + " (" + std::to_string(count) + ")";
}

Figure LayOutMap(const MapFigureInput& input, const TextMeasure& measure) {
  Figure figure;
  figure.width = kMapFigureWidth;
  figure.height = kMapFigureHeight;

  const double titleBottom = AddWrappedText(figure, input.title, FontRole::Title, kMargin, kMargin,
                                            figure.width - 2 * kMargin, measure);
  double top = AddLegend(figure, input, measure, titleBottom + 8) + 12;
  if (input.colourBar) top = AddColourBar(figure, *input.colourBar, measure, top) + 12;
  // Room under the plot for the scale bar: AddScaleBar starts its text 10 below the frame, which
  // leaves 10 beneath a text as tall as "0".
  const double footer = measure(FontRole::Axis, "0").height + 20;
  const double labelHeight = measure(FontRole::Label, "0").height;
  double padY = kPadYLines * labelHeight;
  const double plotWidth = figure.width - 2 * kMargin;

  // Without points both spans stay 0, so the canvas keeps its default height.
  Extent e{0, 0, 0, 0};
  if (!input.points.empty()) e = ExtentOf(input.points);
  const double spanX = e.maxX - e.minX;
  const double spanY = e.maxY - e.minY;
  // A layout without width would divide by zero below, so it keeps the default height too.
  if (input.heightFromLayout && spanX > 0) {
    const double grownPad = kGrownPadYLines * labelHeight;
    // The height at which the plot's width alone sets the scale. With spans 10 by 2, top 100,
    // label height 10 and footer 30: 100 + 2 * 872 / 10 + 44 + 30 + 24 = 372.4, rounded up to 373.
    const double height =
        top + spanY * (plotWidth - 2 * kPadX) / spanX + 2 * grownPad + footer + kMargin;
    // Past the tallest canvas the height limits the scale, and wider padding would shrink the map
    // further, so the smaller padY stays.
    if (height <= kTallestMapFigure) padY = grownPad;
    figure.height = static_cast<int>(
        std::ceil(std::clamp(height, double{kShortestMapFigure}, double{kTallestMapFigure})));
  }
  const Box plot{kMargin, top, plotWidth, figure.height - kMargin - footer - top};
  AddFrame(figure, plot, kLightGrey);
  if (input.points.empty()) return figure;

  const Box fit{plot.left + kPadX, plot.top + padY, plot.width - 2 * kPadX, plot.height - 2 * padY};
  // One scale for both axes; a single point, or points on one line, still fit.
  double scale = 0;
  // A span of 0 sets no limit; otherwise the tighter axis wins. A fit of 872 by 500 with spans 10
  // by 10 gives min(87.2, 50) = 50, and centring adds (872 - 500) / 2 = 186 on the left. If both
  // spans are 0, scale stays 0, which puts the points in the middle and leaves out the scale bar.
  if (spanX > 0) scale = fit.width / spanX;
  if (spanY > 0) scale = scale > 0 ? std::min(scale, fit.height / spanY) : fit.height / spanY;
  const double left = fit.left + (fit.width - spanX * scale) / 2;
  const double top0 = fit.top + (fit.height - spanY * scale) / 2;

  auto colourOf = [&input](const MapPoint& p) {
    // A point's own colour replaces only the group's colour; the shape still comes from the group.
    return p.colour ? *p.colour : input.groups[static_cast<std::size_t>(p.group)].colour;
  };
  auto shapeOf = [&input](const MapPoint& p) {
    return input.groups[static_cast<std::size_t>(p.group)].shape;
  };
  // Exactly namedPointsLimit points are still named. Beyond it the label search is skipped
  // altogether.
  if (input.points.size() > input.namedPointsLimit) {
    const DenseMarkers dense = DenseMarkersFor(input.points.size());
    figure.markers.reserve(figure.markers.size() + input.points.size());
    // Subtracting from maxY turns the upward y of the layout into the downward y of the canvas;
    // the named branch below must map points the same way.
    for (const MapPoint& p : input.points)
      figure.markers.push_back({left + (p.x - e.minX) * scale, top0 + (e.maxY - p.y) * scale,
                                dense.radius, shapeOf(p), colourOf(p), true, dense.opacity});
    if (scale > 0) AddScaleBar(figure, input.distanceUnit, scale, plot, measure);
    return figure;
  }

  std::vector<LabelRequest> requests;
  requests.reserve(input.points.size());
  for (const MapPoint& p : input.points) {
    const double x = left + (p.x - e.minX) * scale;
    const double y = top0 + (e.maxY - p.y) * scale;
    requests.push_back({x, y, kMarkerRadius, measure(FontRole::Label, p.label)});
  }
  // All requests go in together because labels are placed against each other. The bounds are the
  // whole plot, not fit, so labels may use the padding. Results are read back by index, so
  // requests must keep the order of input.points.
  const std::vector<PlacedLabel> labels = PlaceLabels(requests, plot);
  for (std::size_t i = 0; i < input.points.size(); ++i) {
    const MapPoint& p = input.points[i];
    const LabelRequest& at = requests[i];
    figure.markers.push_back({at.x, at.y, kMarkerRadius, shapeOf(p), colourOf(p), true});
    figure.texts.push_back({labels[i].box, p.label, FontRole::Label, kBlack});
    if (labels[i].moved) {
      // The leader runs from the marker's centre to the closest point of the label's box.
      const Point end = NearestPointOf(labels[i].box, at.x, at.y);
      figure.lines.push_back({at.x, at.y, end.x, end.y, kGrey, 1});
    }
  }
  if (scale > 0) AddScaleBar(figure, input.distanceUnit, scale, plot, measure);
  return figure;
}

}  // namespace figure
