#pragma once

#include "figure/figure.h"

namespace figure {

// The colour of t (0 to 1, clamped) on a perceptual sequential scale, dark
// violet through teal to yellow, lightness rising evenly: viridis, linearly
// between ten of its published colours (at t = k/9).
Rgb SequentialColour(double t);

// Where value lies between low (0) and high (1), low < high, for any finite
// three: (value - low) / (high - low), or, where high - low is beyond the
// doubles, the same with every term halved first.
double PlaceInRange(double value, double low, double high);

}  // namespace figure
