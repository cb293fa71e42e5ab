#pragma once

#include <string>
#include <vector>

#include "figure/chart_axis.h"
#include "figure/figure.h"

namespace figure {

inline constexpr int kErrorChartWidth = 1000;
inline constexpr int kErrorChartHeight = 600;

// A line chart of values[i] over iteration i + 1: the title above (wrapped
// to the width), the axes "iteration" and "mapping error" (ValueAxis: a log
// scale where the values span more than a decade) with a light grid, and
// the values joined by a line (with a dot at each while there are few).
// values must not be empty.
Figure LayOutErrorChart(const std::vector<double>& values, const std::string& title,
                        const TextMeasure& measure);

}  // namespace figure
