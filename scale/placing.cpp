#include "scale/placing.h"

#include <cmath>
#include <stdexcept>

#include "scale/kernels/kernel_table.h"
#include "scale/step_control.h"

namespace scale {

namespace {

std::size_t RoundUp(std::size_t value) { return (value + 7) / 8 * 8; }

}  // namespace

FixedMap::FixedMap(std::span<const Composition> compositions, const Layout& layout)
    : count_(compositions.size()),
      stride_(RoundUp(count_)),
      level_(simd::LevelInUse()),
      blocks_(stride_ * kDistanceComponents),
      x_(stride_),
      y_(stride_) {
  if (count_ == 0) throw std::invalid_argument("the map holds no point");
  if (layout.x.size() != count_ || layout.y.size() != count_)
    throw std::invalid_argument("the map's layout and compositions differ in size");
  for (std::size_t k = 0; k < count_; ++k) {
    if (!std::isfinite(layout.x[k]) || !std::isfinite(layout.y[k]) ||
        std::fabs(layout.x[k]) > kFarCoordinate || std::fabs(layout.y[k]) > kFarCoordinate)
      throw std::invalid_argument("a map coordinate is not finite or too large");
    x_[k] = layout.x[k];
    y_[k] = layout.y[k];
    for (int m = 0; m < kDistanceComponents; ++m) blocks_[ComponentAt(k, m)] = compositions[k][m];
  }
}

FixedPoints FixedMap::points() const {
  return {blocks_.data(), stride_, count_, x_.data(), y_.data()};
}

Placer::Placer(const FixedMap& map, const PlaceSettings& settings)
    : map_(map), settings_(settings), target_(map.stride()) {}

Placement Placer::Place(const Composition& point) {
  const FixedPoints points = map_.points();
  const LevelKernels& kernels = KernelsOf(map_.level());
  const auto sumsAt = kernels.placingSums;
  Placement placement;
  placement.nearest = kernels.targetRow(points, point, target_.data());
  placement.x = points.x[placement.nearest];
  placement.y = points.y[placement.nearest];
  PointSums sums = sumsAt(points, target_.data(), placement.x, placement.y);
  // Steps are at most the point's mean composition distance long.
  double longest = 0;
  for (std::size_t k = 0; k < points.count; ++k) longest += target_[k];
  longest /= static_cast<double>(points.count);
  StepControl control;
  while (placement.iterations < settings_.iterations) {
    double stepX = NewtonStep(sums.e1x, sums.e2x);
    double stepY = NewtonStep(sums.e1y, sums.e2y);
    CapStep(stepX, stepY, longest);
    if (stepX == 0 && stepY == 0) break;
    bool kept = false;
    for (;;) {
      const double x = placement.x + control.factor() * stepX;
      const double y = placement.y + control.factor() * stepY;
      if (std::fabs(x) <= kFarCoordinate && std::fabs(y) <= kFarCoordinate) {
        const PointSums candidate = sumsAt(points, target_.data(), x, y);
        if (candidate.stress <= sums.stress) {
          const bool settled = sums.stress - candidate.stress < settings_.tolerance * sums.stress;
          placement.x = x;
          placement.y = y;
          sums = candidate;
          control.Kept();
          ++placement.iterations;
          kept = !settled;
          break;
        }
      }
      if (!control.TakenBack()) break;
    }
    if (!kept) break;
  }
  return placement;
}

}  // namespace scale
