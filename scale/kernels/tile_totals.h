#pragma once

#include <cstddef>

#include "scale/tile_sums.h"

// Included by each tile kernel. Internal linkage: each kernel file keeps its
// own copy, inlined into its loops and built for its own instruction set.

namespace scale {

// Adds a tile's totals for its row i. A diagonal tile meets each of its pairs
// twice, so its error and distance totals count half (exactly).
static inline void AddRowTotals(PassSums& sums, std::size_t i, double e1x, double e1y, double e2x,
                                double e2y, double stress, double distance, bool diagonal) {
  const double share = diagonal ? 0.5 : 1.0;
  sums.e1x[i] += e1x;
  sums.e1y[i] += e1y;
  sums.e2x[i] += e2x;
  sums.e2y[i] += e2y;
  sums.stress[i] += share * stress;
  sums.distance[i] += share * distance;
}

// Adds an off-diagonal tile's totals for its columns columnStart to
// columnEnd, the kth of each array for column columnStart + k.
static inline void AddColumnTotals(PassSums& sums, std::size_t columnStart, std::size_t columnEnd,
                                   const double* e1x, const double* e1y, const double* e2x,
                                   const double* e2y) {
  for (std::size_t j = columnStart; j < columnEnd; ++j) {
    sums.e1x[j] += e1x[j - columnStart];
    sums.e1y[j] += e1y[j - columnStart];
    sums.e2x[j] += e2x[j - columnStart];
    sums.e2y[j] += e2y[j - columnStart];
  }
}

}  // namespace scale
