#pragma once

#include <cstddef>

#include "scale/compositions.h"

namespace scale {

// The sums of one point's Newton step against fixed points, as a pass adds
// them for a row (see PassSums).
struct PointSums {
  double e1x = 0, e1y = 0, e2x = 0, e2y = 0, stress = 0;
};

// The fixed points of a map, padded with zeros to whole blocks of eight. A
// block holds its points' compositions a distance component at a time, the
// eight values of a component side by side: a kernel of any width reads the
// compositions as one stream.
struct FixedPoints {
  const double* blocks;  // see ComponentAt
  std::size_t stride;
  std::size_t count;
  const double* x;
  const double* y;
};

// Where component m of fixed point k is in FixedPoints::blocks.
inline std::size_t ComponentAt(std::size_t k, int m) {
  return k / 8 * (8 * kDistanceComponents) + static_cast<std::size_t>(m) * 8 + k % 8;
}

}  // namespace scale
