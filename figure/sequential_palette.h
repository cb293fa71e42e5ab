#pragma once

#include "figure/figure.h"

namespace figure {

// The colour of t (0 to 1, clamped) on a perceptual sequential scale, dark
// violet through teal to yellow, lightness rising evenly: viridis, linearly
// between ten of its published colours (at t = k/9).
Rgb SequentialColour(double t);

}  // namespace figure
