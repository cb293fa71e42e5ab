#pragma once

#include <cmath>

#include "core/data_set.h"
#include "core/numeric.h"

namespace core {

// Distances between slots, in composition space and on the plane. Both are
// strictly positive (each has a floor), so the mapping never divides by a zero
// distance, and both are symmetric in their arguments.

// Over the first nineteen fractions only: the Y fraction and the residue count
// take no part. Equal fractions (and a slot with itself) give the Real6 nearest
// 1e-15, and so do fractions too close for their distance to be held in Real6.
Real6 CompositionDistance(const DataSet& data, int i, int j);

// Coincident slots, a slot with itself, and any pair whose squared distance is
// too small for Real6, give the Real6 nearest 1e-5.
Real6 MapDistance(const DataSet& data, int i, int j);

// The plane distance for the offsets (x[i] - x[j], y[i] - y[j]). The mapping
// engine calls it with offsets it also uses in its derivatives, so it lives
// here, inline, as the one definition of the map distance.
inline Real6 MapDistanceFromOffsets(Extended dx, Extended dy) {
  // The floor is decided on the rounded square, and only then is the root taken.
  constexpr double kSquaredFloor = 0x1.b7cdfd9d7cp-34;  // the Real6 nearest 1e-10
  const Real6 squared = dx * dx + dy * dy;
  const Extended floored = squared > 0.0L ? static_cast<Extended>(squared) : kSquaredFloor;
  return std::sqrt(floored);
}

}  // namespace core
