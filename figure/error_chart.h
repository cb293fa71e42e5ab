#pragma once

#include <string>
#include <vector>

#include "figure/figure.h"

namespace figure {

inline constexpr int kErrorChartWidth = 1000;
inline constexpr int kErrorChartHeight = 600;

// A line chart of values[i] over iteration i + 1: the title above, the axes
// "iteration" and "mapping error" with round-numbered ticks and a light grid,
// and the values joined by a line (with a dot at each while there are few).
// values must not be empty.
Figure LayOutErrorChart(const std::vector<double>& values, const std::string& title,
                        const TextMeasure& measure);

// The round tick values from below lo to above hi, about `count` of them,
// steps of 1, 2 or 5 times a power of ten; lo < hi.
std::vector<double> RoundTicks(double lo, double hi, int count);

// A tick value as the axis writes it: at most six significant digits.
std::string TickText(double value);

}  // namespace figure
