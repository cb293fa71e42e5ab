#pragma once

#include <cstddef>
#include <vector>

namespace scale {

// Squared plane distances at or below this count as coincident points: such
// a pair adds its error but no push, as its direction is undefined.
inline constexpr double kCoincidentSquare = 1e-100;

// The largest block of points a tile spans.
inline constexpr std::size_t kMaxBlock = 128;

// What one pass reads: the composition columns and the layout, both padded
// with zeros to `stride` points; only the first `count` points are real.
struct PassInput {
  const double* columns;
  std::size_t stride;
  std::size_t count;
  const double* x;
  const double* y;
};

// Per point, over its pairs: the sums whose ratio is the Newton step along
// each axis (e1 the slope, e2 the curvature, both without the common factor
// -2/c), the error terms (D* - d)^2 / D* and the composition distances D*.
// Over all points the last two hold each pair once.
struct PassSums {
  explicit PassSums(std::size_t stride);
  void Clear();

  std::vector<double> e1x, e1y, e2x, e2y, stress, distance;
};
}  // namespace scale
