#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <vector>

namespace scale {

// The fractions of the twenty codes ACDEFGHIKLMNPQRSTVWY, in that order.
inline constexpr int kFractions = 20;
using Composition = std::array<double, kFractions>;

// The composition distance is Euclidean over the first nineteen fractions
// (the fraction of Y is left out, as in the maps of the window program), so
// maps, placing and those maps agree.
inline constexpr int kDistanceComponents = 19;

// Squared distances at or below this count as identical compositions: such a
// pair leaves every sum. No two real compositions come this close without
// being equal, and the bound keeps each product of the step far from
// underflow.
inline constexpr double kIdenticalSquare = 1e-200;

// The compositions as columns, one per distance component, each padded with
// zeros to a whole number of blocks, so that the kernels read whole vectors.
class CompositionColumns {
 public:
  CompositionColumns(std::span<const Composition> compositions, std::size_t paddedCount);

  std::size_t count() const { return count_; }
  std::size_t stride() const { return stride_; }
  const double* data() const { return values_.data(); }

 private:
  std::size_t count_;
  std::size_t stride_;
  std::vector<double> values_;
};

// Whether at least two of the compositions are not identical.
bool HasTwoDistinct(std::span<const Composition> compositions);

}  // namespace scale
