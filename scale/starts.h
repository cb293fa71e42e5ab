#pragma once

#include <cstdint>
#include <span>

#include "scale/compositions.h"
#include "scale/sammon_run.h"

namespace scale {

// The first two principal components of the distance components: the
// centred compositions projected on the two eigenvectors of their covariance
// with the largest eigenvalues (cyclic Jacobi rotations, in a fixed order).
// Signs: each axis is turned so that its loading of largest magnitude is
// positive (the lower component wins a tie). Deterministic; plane distances
// are at most the composition distances.
Layout PrincipalComponentStart(std::span<const Composition> compositions);

// Points spread uniformly over a square centred at 0 whose half side is the
// root mean square distance of the compositions from their centroid, drawn
// from std::mt19937_64 seeded with seed (x then y per point, each from the
// top 53 bits of one draw), so a seed gives the same start everywhere.
Layout RandomStart(std::span<const Composition> compositions, std::uint64_t seed);

}  // namespace scale
