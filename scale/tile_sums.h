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

// Adds the pairs of one tile to the sums: rows of block rowStart, columns of
// block columnStart, each `block` points wide. An off-diagonal tile adds each
// pair to both points; a diagonal tile (rowStart == columnStart) adds every
// ordered pair to its row. Within a tile each point's terms are added in a
// fixed order, and the tile adds one partial sum per point and quantity.
void TileSumsPortable(const PassInput& input, std::size_t rowStart, std::size_t columnStart,
                      std::size_t block, PassSums& sums);
void TileSumsWide(const PassInput& input, std::size_t rowStart, std::size_t columnStart,
                  std::size_t block, PassSums& sums);
// TileSumsWide's sums, bit for bit, eight pairs at a time in 512-bit
// registers; only where the processor has AVX-512F. Blocks are multiples of 8.
void TileSumsWideEight(const PassInput& input, std::size_t rowStart, std::size_t columnStart,
                       std::size_t block, PassSums& sums);

}  // namespace scale
