#include "figure/error_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace figure {

namespace {

constexpr double kMargin = 24;
constexpr double kTickLength = 5;
constexpr int kDotsUpTo = 60;
constexpr Rgb kLineColour{0x00, 0x72, 0xB2};  // Okabe-Ito blue

double RoundStep(double range, int count) {
  const double raw = range / count;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  const double fraction = raw / power;
  const double nice = fraction <= 1 ? 1 : fraction <= 2 ? 2 : fraction <= 5 ? 5 : 10;
  return nice * power;
}

// A value range that is never empty, for one value or equal values.
void Widen(double& lo, double& hi) {
  if (lo < hi) return;
  const double pad = lo == 0 ? 1 : std::abs(lo) * 0.1;
  lo -= pad;
  hi += pad;
}

Text TextAt(const TextMeasure& measure, FontRole role, const std::string& text, double left,
            double top) {
  const TextSize size = measure(role, text);
  return {{left, top, size.width, size.height}, text, role, kBlack};
}

}  // namespace

std::vector<double> RoundTicks(double lo, double hi, int count) {
  const double step = RoundStep(hi - lo, count);
  const double first = std::floor(lo / step);
  const double last = std::ceil(hi / step);
  std::vector<double> ticks;
  for (double k = first; k <= last; ++k) ticks.push_back(k * step);
  return ticks;
}

std::string TickText(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.6g", value);
  const std::string text = buffer;
  return text == "-0" ? "0" : text;
}

Figure LayOutErrorChart(const std::vector<double>& values, const std::string& title,
                        const TextMeasure& measure) {
  Figure figure;
  figure.width = kErrorChartWidth;
  figure.height = kErrorChartHeight;
  figure.texts.push_back(TextAt(measure, FontRole::Title, title, kMargin, kMargin));

  double lo = *std::min_element(values.begin(), values.end());
  double hi = *std::max_element(values.begin(), values.end());
  Widen(lo, hi);
  const std::vector<double> yTicks = RoundTicks(lo, hi, 6);
  const double count = static_cast<double>(values.size());
  double xLo = 1, xHi = count;
  Widen(xLo, xHi);
  std::vector<double> xTicks = RoundTicks(xLo, xHi, 8);
  // Iterations are whole numbers: no ticks between them, none outside the run.
  std::erase_if(xTicks, [&](double t) { return t != std::floor(t) || t < xLo || t > xHi; });

  double labelWidth = 0;
  for (const double t : yTicks)
    labelWidth = std::max(labelWidth, measure(FontRole::Axis, TickText(t)).width);
  const double lineHeight = measure(FontRole::Axis, "0").height;
  const double titleHeight = measure(FontRole::Title, title).height;
  const Box plot{kMargin + lineHeight + 10 + labelWidth + kTickLength + 4,
                 kMargin + titleHeight + 20, 0, 0};
  const double right = figure.width - kMargin - 20;
  const double bottom = figure.height - kMargin - lineHeight - 10 - lineHeight - kTickLength - 4;
  const Box area{plot.left, plot.top, right - plot.left, bottom - plot.top};

  const double yMin = yTicks.front(), yMax = yTicks.back();
  const auto X = [&](double v) { return area.left + (v - xLo) / (xHi - xLo) * area.width; };
  const auto Y = [&](double v) { return area.bottom() - (v - yMin) / (yMax - yMin) * area.height; };

  for (const double t : yTicks) {
    const double y = Y(t);
    figure.lines.push_back({area.left, y, area.right(), y, kLightGrey, 1});
    figure.lines.push_back({area.left - kTickLength, y, area.left, y, kBlack, 1});
    const std::string text = TickText(t);
    const TextSize size = measure(FontRole::Axis, text);
    figure.texts.push_back(
        {{area.left - kTickLength - 4 - size.width, y - size.height / 2, size.width, size.height},
         text,
         FontRole::Axis,
         kBlack});
  }
  for (const double t : xTicks) {
    const double x = X(t);
    figure.lines.push_back({x, area.bottom(), x, area.bottom() + kTickLength, kBlack, 1});
    const std::string text = TickText(t);
    const TextSize size = measure(FontRole::Axis, text);
    figure.texts.push_back(
        {{x - size.width / 2, area.bottom() + kTickLength + 4, size.width, size.height},
         text,
         FontRole::Axis,
         kBlack});
  }
  figure.lines.push_back({area.left, area.top, area.left, area.bottom(), kBlack, 1});
  figure.lines.push_back({area.left, area.bottom(), area.right(), area.bottom(), kBlack, 1});

  const TextSize xTitle = measure(FontRole::Axis, "iteration");
  figure.texts.push_back({{area.left + (area.width - xTitle.width) / 2,
                           figure.height - kMargin - xTitle.height, xTitle.width, xTitle.height},
                          "iteration",
                          FontRole::Axis,
                          kBlack});
  const TextSize yTitle = measure(FontRole::Axis, "mapping error");
  // Turned to read upwards: the box is the turned text's, centred on the axis.
  const double centreX = kMargin + yTitle.height / 2;
  const double centreY = area.top + area.height / 2;
  figure.texts.push_back(
      {{centreX - yTitle.width / 2, centreY - yTitle.height / 2, yTitle.width, yTitle.height},
       "mapping error",
       FontRole::Axis,
       kBlack,
       true});

  for (std::size_t i = 0; i + 1 < values.size(); ++i)
    figure.lines.push_back({X(static_cast<double>(i + 1)), Y(values[i]),
                            X(static_cast<double>(i + 2)), Y(values[i + 1]), kLineColour, 2});
  if (values.size() <= kDotsUpTo || values.size() == 1)
    for (std::size_t i = 0; i < values.size(); ++i)
      figure.markers.push_back(
          {X(static_cast<double>(i + 1)), Y(values[i]), 3, MarkerShape::Circle, kLineColour, true});
  return figure;
}

}  // namespace figure
