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

// target[k] := the composition distance of the point to fixed point k, or 0
// where they are identical (such pairs leave the sums); also past count.
// Gives the nearest fixed point (the lowest one of equals).
std::size_t TargetRowPortable(const FixedPoints& map, const Composition& point, double* target);
std::size_t TargetRowWide(const FixedPoints& map, const Composition& point, double* target);

PointSums PlacingSumsPortable(const FixedPoints& map, const double* target, double x, double y);
PointSums PlacingSumsWide(const FixedPoints& map, const double* target, double x, double y);
// The wide kernels in 512-bit registers (AVX-512F), eight fixed points at a
// time: the four-lane kernels' bits and nearest points.
std::size_t TargetRowWideEight(const FixedPoints& map, const Composition& point, double* target);
PointSums PlacingSumsWideEight(const FixedPoints& map, const double* target, double x, double y);

}  // namespace scale
