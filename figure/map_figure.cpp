#include "figure/map_figure.h"

#include <algorithm>

#include "figure/label_placement.h"

namespace figure {

namespace {

constexpr double kMargin = 24;
constexpr double kMarkerRadius = 4.5;
constexpr double kSwatch = 12;
// Room inside the plot frame for the labels of the outermost markers.
constexpr double kPadX = 56;
constexpr double kPadY = 28;

struct Extent {
  double minX, maxX, minY, maxY;
};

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

// Returns the legend's left edge.
double AddLegend(Figure& figure, const MapFigureInput& input, const TextMeasure& measure,
                 double top) {
  std::vector<int> counts(input.groups.size(), 0);
  for (const MapPoint& p : input.points) ++counts[static_cast<std::size_t>(p.group)];
  std::vector<std::size_t> shown;
  double width = 0;
  double rowHeight = kSwatch;
  for (std::size_t g = 0; g < input.groups.size(); ++g) {
    if (counts[g] == 0) continue;
    shown.push_back(g);
    const TextSize size = measure(FontRole::Legend, LegendText(input.groups[g].name, counts[g]));
    width = std::max(width, size.width);
    rowHeight = std::max(rowHeight, size.height);
  }
  const double boxWidth = 8 + kSwatch + 8 + width + 8;
  const double left = figure.width - kMargin - boxWidth;
  if (shown.empty()) return left;
  const double step = rowHeight + 6;
  AddFrame(figure, {left, top, boxWidth, 8 + step * static_cast<double>(shown.size())}, kLightGrey);
  double y = top + 8;
  for (const std::size_t g : shown) {
    const MapGroup& group = input.groups[g];
    figure.markers.push_back(
        {left + 8 + kSwatch / 2, y + rowHeight / 2, kSwatch / 2, group.shape, group.colour, true});
    const std::string text = LegendText(group.name, counts[g]);
    const TextSize size = measure(FontRole::Legend, text);
    figure.texts.push_back(
        {{left + 8 + kSwatch + 8, y + (rowHeight - size.height) / 2, size.width, size.height},
         text,
         FontRole::Legend,
         kBlack});
    y += step;
  }
  return left;
}

}  // namespace

std::string LegendText(const std::string& name, int count) {
  return name + " (" + std::to_string(count) + ")";
}

Figure LayOutMap(const MapFigureInput& input, const TextMeasure& measure) {
  Figure figure;
  figure.width = kMapFigureWidth;
  figure.height = kMapFigureHeight;

  const TextSize titleSize = measure(FontRole::Title, input.title);
  figure.texts.push_back({{kMargin, kMargin, titleSize.width, titleSize.height},
                          input.title,
                          FontRole::Title,
                          kBlack});
  const double top = kMargin + titleSize.height + 12;
  const double legendLeft = AddLegend(figure, input, measure, top);

  const Box plot{kMargin, top, legendLeft - 16 - kMargin, figure.height - kMargin - top};
  AddFrame(figure, plot, kLightGrey);
  if (input.points.empty()) return figure;

  const Box fit{plot.left + kPadX, plot.top + kPadY, plot.width - 2 * kPadX,
                plot.height - 2 * kPadY};
  const Extent e = ExtentOf(input.points);
  const double spanX = e.maxX - e.minX;
  const double spanY = e.maxY - e.minY;
  // One scale for both axes; a single point, or points on one line, still fit.
  double scale = 0;
  if (spanX > 0) scale = fit.width / spanX;
  if (spanY > 0) scale = scale > 0 ? std::min(scale, fit.height / spanY) : fit.height / spanY;
  const double left = fit.left + (fit.width - spanX * scale) / 2;
  const double top0 = fit.top + (fit.height - spanY * scale) / 2;

  std::vector<LabelRequest> requests;
  requests.reserve(input.points.size());
  for (const MapPoint& p : input.points) {
    const double x = left + (p.x - e.minX) * scale;
    const double y = top0 + (e.maxY - p.y) * scale;
    requests.push_back({x, y, kMarkerRadius, measure(FontRole::Label, p.label)});
  }
  const std::vector<PlacedLabel> labels = PlaceLabels(requests, plot);
  for (std::size_t i = 0; i < input.points.size(); ++i) {
    const MapPoint& p = input.points[i];
    const MapGroup& group = input.groups[static_cast<std::size_t>(p.group)];
    const LabelRequest& at = requests[i];
    figure.markers.push_back({at.x, at.y, kMarkerRadius, group.shape, group.colour, true});
    figure.texts.push_back({labels[i].box, p.label, FontRole::Label, kBlack});
    if (labels[i].moved) {
      const Point end = NearestPointOf(labels[i].box, at.x, at.y);
      figure.lines.push_back({at.x, at.y, end.x, end.y, kGrey, 0.8});
    }
  }
  return figure;
}

}  // namespace figure
