#include "scale/tile_sums.h"

#include <algorithm>

namespace scale {

PassSums::PassSums(std::size_t stride)
    : e1x(stride), e1y(stride), e2x(stride), e2y(stride), stress(stride), distance(stride) {}

void PassSums::Clear() {
  for (std::vector<double>* v : {&e1x, &e1y, &e2x, &e2y, &stress, &distance})
    std::fill(v->begin(), v->end(), 0.0);
}

void PassSums::AddRow(std::size_t i, double rowE1x, double rowE1y, double rowE2x, double rowE2y,
                      double rowStress, double rowDistance, bool diagonal) {
  const double share = diagonal ? 0.5 : 1.0;
  e1x[i] += rowE1x;
  e1y[i] += rowE1y;
  e2x[i] += rowE2x;
  e2y[i] += rowE2y;
  stress[i] += share * rowStress;
  distance[i] += share * rowDistance;
}

void PassSums::AddColumns(std::size_t columnStart, std::size_t columnEnd, const double* columnE1x,
                          const double* columnE1y, const double* columnE2x,
                          const double* columnE2y) {
  for (std::size_t j = columnStart; j < columnEnd; ++j) {
    e1x[j] += columnE1x[j - columnStart];
    e1y[j] += columnE1y[j - columnStart];
    e2x[j] += columnE2x[j - columnStart];
    e2y[j] += columnE2y[j - columnStart];
  }
}

}  // namespace scale
