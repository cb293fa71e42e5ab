#pragma once

#include <cstddef>

#include "scale/compositions.h"
#include "scale/placing_sums.h"

namespace scale {

// target[k] := the composition distance of the point to fixed point k, or 0
// where they are identical (such pairs leave the sums); also past count.
// Gives the nearest fixed point (the lowest one of equals).
using TargetRowKernel = std::size_t (*)(const FixedPoints& map, const Composition& point,
                                        double* target);
// The sums of the point at (x, y) against the fixed points.
using PlacingSumsKernel = PointSums (*)(const FixedPoints& map, const double* target, double x,
                                        double y);

std::size_t TargetRowPortable(const FixedPoints& map, const Composition& point, double* target);
std::size_t TargetRowWide(const FixedPoints& map, const Composition& point, double* target);

PointSums PlacingSumsPortable(const FixedPoints& map, const double* target, double x, double y);
PointSums PlacingSumsWide(const FixedPoints& map, const double* target, double x, double y);
// The wide kernels in 512-bit registers (AVX-512F), eight fixed points at a
// time: the four-lane kernels' bits and nearest points.
std::size_t TargetRowWideEight(const FixedPoints& map, const Composition& point, double* target);
PointSums PlacingSumsWideEight(const FixedPoints& map, const double* target, double x, double y);

}  // namespace scale
