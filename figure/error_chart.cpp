/*
 * Builds the chart from the outside in: the wrapped title fixes the top, measured label sizes fix
 * the margins, and what remains is the plot area. Only then can values be mapped to pixels, by the
 * lambdas X and Y, which the grid, ticks, axes and data all share. Everything is appended to the
 * figure's lists of lines, texts and markers, with the data last. Every text size comes from the
 * measure callback, so the layout follows the painter's fonts.
 */
#include "figure/error_chart.h"

#include <algorithm>

#include "figure/chart_axis.h"
#include "figure/text_lines.h"

namespace figure {

namespace {

constexpr double kMargin = 24;
constexpr double kTickLength = 6;
constexpr double kGap = 6;  // between a tick and its label, an axis and its title
constexpr int kDotsUpTo = 60;
constexpr Rgb kLineColour{0x00, 0x72, 0xB2};  // Okabe-Ito blue

Text TextAt(const TextMeasure& measure, const std::string& text, double left, double top,
            bool vertical = false) {
  const TextSize size = measure(FontRole::Axis, text);
  return {{left, top, size.width, size.height}, text, FontRole::Axis, kBlack, vertical};
}

// The iterations' axis: whole numbers within the run only.
ChartAxis IterationAxis(double lo, double hi) {
  ChartAxis axis = LinearAxis(lo, hi, 8, "iteration", true);
  ChartAxis kept = axis;
  kept.ticks.clear();
  kept.labels.clear();
  for (std::size_t i = 0; i < axis.ticks.size(); ++i) {
    if (axis.ticks[i] < lo || axis.ticks[i] > hi) continue;
    kept.ticks.push_back(axis.ticks[i]);
    kept.labels.push_back(axis.labels[i]);
  }
  kept.lo = lo;
  kept.hi = hi;
  return kept;
}

}  // namespace

Figure LayOutErrorChart(const std::vector<double>& values, const std::string& title,
                        const TextMeasure& measure) {
  Figure figure;
  figure.width = kErrorChartWidth;
  figure.height = kErrorChartHeight;
  const double titleBottom = AddWrappedText(figure, title, FontRole::Title, kMargin, kMargin,
                                            figure.width - 2 * kMargin, measure);

  const ChartAxis y = ValueAxis(values, 6, "mapping error");
  const double count = static_cast<double>(values.size());
  // One iteration sits in the middle of a short stretch.
  const ChartAxis x = values.size() == 1 ? IterationAxis(0.9, 1.1) : IterationAxis(1, count);

  double labelWidth = 0;
  for (const std::string& label : y.labels)
    labelWidth = std::max(labelWidth, measure(FontRole::Axis, label).width);
  const double lineHeight = measure(FontRole::Axis, "0").height;
  const TextSize yTitle = measure(FontRole::Axis, y.title);
  const double bottom =
      figure.height - kMargin - lineHeight - kGap - lineHeight - kTickLength - kGap;
  const double lastLabel = x.labels.empty() ? 0 : measure(FontRole::Axis, x.labels.back()).width;
  // The last label may be centred on a tick at the very end of the axis, so half of it can stick
  // out to the right; a label 60 wide needs 30 pixels there.
  const double right = figure.width - kMargin - std::max(20.0, lastLabel / 2);
  // The axis title reads upwards beside the axis where it fits along it, else
  // it stands above the axis.
  const double upright = titleBottom + kGap + lineHeight / 2 + kGap;
  // Turned upright, the title takes up its width along the axis, hence a width is compared with a
  // height. The half line in upright is for the topmost tick label, which is centred on its tick.
  const bool vertical = yTitle.width <= bottom - upright;
  const double top = vertical ? upright : upright + lineHeight + kGap;
  const double left =
      kMargin + (vertical ? lineHeight + 2 * kGap : 0) + labelWidth + kGap + kTickLength;
  const Box area{left, top, right - left, bottom - top};

  const auto X = [&](double v) { return area.left + x.Fraction(v) * area.width; };
  // Subtracted from the bottom because pixels grow downwards while values grow upwards.
  const auto Y = [&](double v) { return area.bottom() - y.Fraction(v) * area.height; };

  for (std::size_t i = 0; i < y.ticks.size(); ++i) {
    const double at = Y(y.ticks[i]);
    figure.lines.push_back({area.left, at, area.right(), at, kLightGrey, 1});
    figure.lines.push_back({area.left - kTickLength, at, area.left, at, kBlack, 1});
    const TextSize size = measure(FontRole::Axis, y.labels[i]);
    figure.texts.push_back(TextAt(measure, y.labels[i], area.left - kTickLength - kGap - size.width,
                                  at - size.height / 2));
  }
  for (std::size_t i = 0; i < x.ticks.size(); ++i) {
    const double at = X(x.ticks[i]);
    figure.lines.push_back({at, area.bottom(), at, area.bottom() + kTickLength, kBlack, 1});
    const TextSize size = measure(FontRole::Axis, x.labels[i]);
    figure.texts.push_back(
        TextAt(measure, x.labels[i], at - size.width / 2, area.bottom() + kTickLength + kGap));
  }
  figure.lines.push_back({area.left, area.top, area.left, area.bottom(), kBlack, 1});
  figure.lines.push_back({area.left, area.bottom(), area.right(), area.bottom(), kBlack, 1});

  const TextSize xTitle = measure(FontRole::Axis, x.title);
  figure.texts.push_back(TextAt(measure, x.title, area.left + (area.width - xTitle.width) / 2,
                                figure.height - kMargin - xTitle.height));
  if (vertical) {
    // The box is the turned text's, centred beside the axis.
    const double centreX = kMargin + yTitle.height / 2;
    const double centreY = area.top + area.height / 2;
    figure.texts.push_back(
        TextAt(measure, y.title, centreX - yTitle.width / 2, centreY - yTitle.height / 2, true));
  } else {
    figure.texts.push_back(TextAt(measure, y.title, kMargin, titleBottom + kGap));
  }

  // Written as i + 1 < size so that the unsigned size is never decremented; a single value gives
  // no segment and shows only as its dot.
  for (std::size_t i = 0; i + 1 < values.size(); ++i)
    figure.lines.push_back({X(static_cast<double>(i + 1)), Y(values[i]),
                            X(static_cast<double>(i + 2)), Y(values[i + 1]), kLineColour, 2});
  if (values.size() <= kDotsUpTo)
    for (std::size_t i = 0; i < values.size(); ++i)
      figure.markers.push_back(
          {X(static_cast<double>(i + 1)), Y(values[i]), 4, MarkerShape::Circle, kLineColour, true});
  return figure;
}

}  // namespace figure
