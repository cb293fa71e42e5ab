#pragma once

#include <vector>

// Sammon's mapping as the usual double-precision programs of the field write
// it: the textbook first and second derivatives, every point stepped from the
// previous layout (all points at once), distances recomputed each iteration,
// the error evaluated once per iteration. No Real6, no extended precision. It
// is the yardstick the exact engine is timed against, not a second engine.
namespace classical {

struct Layout {
  std::vector<double> x;
  std::vector<double> y;
};

// Runs `iterations` iterations on `layout` against the composition distances
// dStar (count x count, row-major); returns the error before the last one.
double RunSammon(Layout& layout, const std::vector<double>& dStar, int iterations,
                 double learningFactor);

}  // namespace classical
