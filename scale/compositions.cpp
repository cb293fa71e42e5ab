#include "scale/compositions.h"

namespace scale {

namespace {

double SquaredDistance(const Composition& a, const Composition& b) {
  double sum = 0;
  for (int m = 0; m < kDistanceComponents; ++m) {
    const double difference = a[m] - b[m];
    sum += difference * difference;
  }
  return sum;
}

}  // namespace

CompositionColumns::CompositionColumns(std::span<const Composition> compositions,
                                       std::size_t paddedCount)
    : count_(compositions.size()),
      stride_(paddedCount),
      values_(stride_ * kDistanceComponents, 0.0) {
  for (std::size_t i = 0; i < count_; ++i)
    for (int m = 0; m < kDistanceComponents; ++m) values_[m * stride_ + i] = compositions[i][m];
}

bool HasTwoDistinct(std::span<const Composition> compositions) {
  for (const Composition& c : compositions)
    if (SquaredDistance(c, compositions.front()) > kIdenticalSquare) return true;
  return false;
}

}  // namespace scale
