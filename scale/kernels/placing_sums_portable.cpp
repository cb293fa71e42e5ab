#include <cmath>

#include "scale/kernels/placing_kernels.h"
#include "scale/placing_sums.h"
#include "scale/tile_sums.h"

namespace scale {

std::size_t TargetRowPortable(const FixedPoints& map, const Composition& point, double* target) {
  std::size_t nearest = 0;
  double nearestSquare = 0;
  for (std::size_t k = 0; k < map.stride; ++k) {
    double sum = 0;
    for (int m = 0; m < kDistanceComponents; ++m) {
      const double difference = map.blocks[ComponentAt(k, m)] - point[m];
      sum += difference * difference;
    }
    target[k] = k < map.count && sum > kIdenticalSquare ? std::sqrt(sum) : 0.0;
    if (k < map.count && (k == 0 || sum < nearestSquare)) {
      nearest = k;
      nearestSquare = sum;
    }
  }
  return nearest;
}

PointSums PlacingSumsPortable(const FixedPoints& map, const double* target, double x, double y) {
  PointSums sums;
  for (std::size_t k = 0; k < map.count; ++k) {
    if (target[k] == 0) continue;
    const double dx = x - map.x[k];
    const double dy = y - map.y[k];
    const double squared = dx * dx + dy * dy;
    if (squared <= kCoincidentSquare) {
      sums.stress += target[k];
      continue;
    }
    const double d = std::sqrt(squared);
    const double inv = 1.0 / (target[k] * d * squared);
    const double dq = target[k] - d;
    const double t = dq * (squared * inv);
    const double w = target[k] * inv;
    sums.stress += dq * t * d;
    sums.e1x += dx * t;
    sums.e1y += dy * t;
    sums.e2x += t - dx * dx * w;
    sums.e2y += t - dy * dy * w;
  }
  return sums;
}

}  // namespace scale
