#pragma once

#include <string>
#include <vector>

#include "figure/figure.h"

namespace figure {

// The text in as few lines no wider than width in its role's font as it
// takes, broken at blanks, a word wider than a line between its characters;
// among the ways to break it into that many lines, the one whose lines are
// the most even, breaking after commas where it can.
std::vector<std::string> WrapText(const std::string& text, FontRole role, double width,
                                  const TextMeasure& measure);

// The wrapped lines one below the other from (left, top); gives the bottom
// of the last.
double AddWrappedText(Figure& figure, const std::string& text, FontRole role, double left,
                      double top, double width, const TextMeasure& measure);

}  // namespace figure
