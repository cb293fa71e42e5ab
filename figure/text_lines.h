#pragma once

#include <string>
#include <vector>

#include "figure/figure.h"

namespace figure {

// The text in lines no wider than width in its role's font, broken at
// blanks, after a comma where that leaves the line at least half full; a
// word wider than a line is broken between its characters.
std::vector<std::string> WrapText(const std::string& text, FontRole role, double width,
                                  const TextMeasure& measure);

// The wrapped lines one below the other from (left, top); gives the bottom
// of the last.
double AddWrappedText(Figure& figure, const std::string& text, FontRole role, double left,
                      double top, double width, const TextMeasure& measure);

}  // namespace figure
