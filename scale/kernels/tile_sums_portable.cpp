#include <algorithm>
#include <array>
#include <cmath>

#include "scale/compositions.h"
#include "scale/kernels/tile_kernels.h"
#include "scale/tile_sums.h"
#include "scale/kernels/tile_totals.h"

namespace scale {

namespace {

// The terms of one pair, seen from its row point.
struct PairTerms {
  double e1x = 0, e1y = 0, e2x = 0, e2y = 0, stress = 0, distance = 0;
};

// One division per pair: with inv = 1 / (D* d^3), t = (D* - d) / (D* d) is
// (D* - d) d^2 inv and 1 / d^3 is D* inv; the curvature term
// (dq - a^2 (1 + dq / d) / d) / (D* d) simplifies to t - a^2 / d^3.
PairTerms Terms(double squaredComposition, double dx, double dy) {
  PairTerms terms;
  if (squaredComposition <= kIdenticalSquare) return terms;
  const double target = std::sqrt(squaredComposition);
  const double squared = dx * dx + dy * dy;
  terms.distance = target;
  if (squared <= kCoincidentSquare) {
    terms.stress = target;
    return terms;
  }
  const double d = std::sqrt(squared);
  const double inv = 1.0 / (target * d * squared);
  const double dq = target - d;
  const double t = dq * (squared * inv);
  const double w = target * inv;
  terms.stress = dq * t * d;
  terms.e1x = dx * t;
  terms.e1y = dy * t;
  terms.e2x = t - dx * dx * w;
  terms.e2y = t - dy * dy * w;
  return terms;
}

double SquaredComposition(const PassInput& input, std::size_t i, std::size_t j) {
  double sum = 0;
  for (int m = 0; m < kDistanceComponents; ++m) {
    const double* column = input.columns + m * input.stride;
    const double difference = column[j] - column[i];
    sum += difference * difference;
  }
  return sum;
}

}  // namespace

void TileSumsPortable(const PassInput& input, std::size_t rowStart, std::size_t columnStart,
                      std::size_t block, PassSums& sums) {
  const bool diagonal = rowStart == columnStart;
  const std::size_t rowEnd = std::min(rowStart + block, input.count);
  const std::size_t columnEnd = std::min(columnStart + block, input.count);
  std::array<double, kMaxBlock> columnE1x{}, columnE1y{}, columnE2x{}, columnE2y{};
  for (std::size_t i = rowStart; i < rowEnd; ++i) {
    PairTerms row;
    for (std::size_t j = columnStart; j < columnEnd; ++j) {
      const double dx = input.x[i] - input.x[j];
      const double dy = input.y[i] - input.y[j];
      const PairTerms terms = Terms(SquaredComposition(input, i, j), dx, dy);
      row.e1x += terms.e1x;
      row.e1y += terms.e1y;
      row.e2x += terms.e2x;
      row.e2y += terms.e2y;
      row.stress += terms.stress;
      row.distance += terms.distance;
      if (!diagonal) {
        const std::size_t k = j - columnStart;
        columnE1x[k] -= terms.e1x;
        columnE1y[k] -= terms.e1y;
        columnE2x[k] += terms.e2x;
        columnE2y[k] += terms.e2y;
      }
    }
    AddRowTotals(sums, i, row.e1x, row.e1y, row.e2x, row.e2y, row.stress, row.distance, diagonal);
  }
  if (!diagonal)
    AddColumnTotals(sums, columnStart, columnEnd, columnE1x.data(), columnE1y.data(),
                    columnE2x.data(), columnE2y.data());
}

}  // namespace scale
