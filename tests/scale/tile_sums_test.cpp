#include "scale/tile_sums.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "scale/kernels/tile_kernels.h"
#include "scale/starts.h"
#include "scale_fixtures.h"
#include "simd/simd_level.h"

namespace {

using scale_tests::SameBytes;

// Every sum of every tile of a set, from one kernel.
template <typename Kernel>
scale::PassSums AllTiles(const scale::CompositionColumns& columns, const scale::Layout& layout,
                         std::size_t block, Kernel kernel) {
  std::vector<double> x(columns.stride()), y(columns.stride());
  std::copy(layout.x.begin(), layout.x.end(), x.begin());
  std::copy(layout.y.begin(), layout.y.end(), y.begin());
  const scale::PassInput input{columns.data(), columns.stride(), columns.count(), x.data(),
                               y.data()};
  scale::PassSums sums(columns.stride());
  for (std::size_t rows = 0; rows < columns.stride(); rows += block)
    for (std::size_t cols = rows; cols < columns.stride(); cols += block)
      kernel(input, rows, cols, block, sums);
  return sums;
}

// The portable kernel's sums as plain scalar code takes them: each pair's
// terms by the formulas in double precision, the squared composition distance
// component after component, every sum pair after pair.
void ScalarTile(const scale::PassInput& input, std::size_t rowStart, std::size_t columnStart,
                std::size_t block, scale::PassSums& sums) {
  const bool diagonal = rowStart == columnStart;
  const std::size_t rowEnd = std::min(rowStart + block, input.count);
  const std::size_t columnEnd = std::min(columnStart + block, input.count);
  std::vector<double> columnSums(4 * block, 0.0);
  for (std::size_t i = rowStart; i < rowEnd; ++i) {
    double row[6] = {0, 0, 0, 0, 0, 0};  // e1x, e1y, e2x, e2y, stress, distance
    for (std::size_t j = columnStart; j < columnEnd; ++j) {
      double squaredComposition = 0;
      for (int m = 0; m < scale::kDistanceComponents; ++m) {
        const double* column = input.columns + m * input.stride;
        const double difference = column[j] - column[i];
        squaredComposition += difference * difference;
      }
      double terms[6] = {0, 0, 0, 0, 0, 0};
      const double dx = input.x[i] - input.x[j], dy = input.y[i] - input.y[j];
      if (squaredComposition > scale::kIdenticalSquare) {
        const double target = std::sqrt(squaredComposition);
        const double squared = dx * dx + dy * dy;
        terms[5] = target;
        terms[4] = target;
        if (squared > scale::kCoincidentSquare) {
          const double d = std::sqrt(squared);
          const double inv = 1.0 / (target * d * squared);
          const double dq = target - d;
          const double t = dq * (squared * inv);
          const double w = target * inv;
          terms[4] = dq * t * d;
          terms[0] = dx * t;
          terms[1] = dy * t;
          terms[2] = t - dx * dx * w;
          terms[3] = t - dy * dy * w;
        }
      }
      for (int q = 0; q < 6; ++q) row[q] += terms[q];
      if (!diagonal)
        for (int q = 0; q < 4; ++q)
          columnSums[4 * (j - columnStart) + q] += q < 2 ? -terms[q] : terms[q];
    }
    const double share = diagonal ? 0.5 : 1.0;
    sums.e1x[i] += row[0];
    sums.e1y[i] += row[1];
    sums.e2x[i] += row[2];
    sums.e2y[i] += row[3];
    sums.stress[i] += share * row[4];
    sums.distance[i] += share * row[5];
  }
  if (!diagonal)
    for (std::size_t j = columnStart; j < columnEnd; ++j) {
      const double* at = &columnSums[4 * (j - columnStart)];
      sums.e1x[j] += at[0];
      sums.e1y[j] += at[1];
      sums.e2x[j] += at[2];
      sums.e2y[j] += at[3];
    }
}

// count compositions in blocks of block points, with identical compositions
// across blocks and points on top of each other.
struct AwkwardSet {
  AwkwardSet(std::size_t count, std::size_t block)
      : c(scale_tests::Compositions(count, 4, count)), stride((count + block - 1) / block * block) {
    c[count - 1] = c[0];
    c[block / 2] = c[1];
    layout = scale::RandomStart(c, block);
    layout.x[2] = layout.x[3];
    layout.y[2] = layout.y[3];
    layout.x[count - 2] = layout.x[0];
    layout.y[count - 2] = layout.y[0];
  }
  std::vector<scale::Composition> c;
  std::size_t stride;
  scale::Layout layout;
};

void ExpectSameSums(const scale::PassSums& expected, const scale::PassSums& actual) {
  for (const auto member :
       {&scale::PassSums::e1x, &scale::PassSums::e1y, &scale::PassSums::e2x, &scale::PassSums::e2y,
        &scale::PassSums::stress, &scale::PassSums::distance})
    EXPECT_TRUE(SameBytes(expected.*member, actual.*member));
}

// The portable kernel computes two pairs at a time in SSE2 registers and
// promises plain scalar code's bits: odd and even last blocks, identical
// compositions, points on top of each other.
TEST(TileSumsTest, ThePortableKernelGivesTheScalarBits) {
  for (const std::size_t block : {8, 32, 128}) {
    for (const std::size_t count : {block - 3, 2 * block + 5, 3 * block - 10, 2 * block}) {
      const AwkwardSet set(count, block);
      const scale::CompositionColumns columns(set.c, set.stride);
      const scale::PassSums scalar = AllTiles(columns, set.layout, block, ScalarTile);
      const scale::PassSums portable =
          AllTiles(columns, set.layout, block, scale::TileSumsPortable);
      SCOPED_TRACE("block " + std::to_string(block) + ", count " + std::to_string(count));
      ExpectSameSums(scalar, portable);
      EXPECT_NE(portable.stress[0], 0.0);
      EXPECT_NE(portable.e1x[count - 1], 0.0);
    }
  }
}

// The eight-lane kernel promises the four-lane kernel's bits: blocks whose
// last one is short by a count that is not a multiple of four or eight,
// identical compositions, and points on top of each other.
TEST(TileSumsTest, EightLanesGiveTheFourLaneBits) {
  if (simd::WidestLevel() < simd::Level::Avx512) GTEST_SKIP() << "no AVX-512F on this processor";
  for (const std::size_t block : {32, 64, 128}) {
    for (const std::size_t count : {block - 3, 2 * block + 5, 3 * block - 10}) {
      const AwkwardSet set(count, block);
      const scale::CompositionColumns columns(set.c, set.stride);
      const scale::PassSums four = AllTiles(columns, set.layout, block, scale::TileSumsWide);
      const scale::PassSums eight = AllTiles(columns, set.layout, block, scale::TileSumsWideEight);
      SCOPED_TRACE("block " + std::to_string(block) + ", count " + std::to_string(count));
      ExpectSameSums(four, eight);
      EXPECT_NE(four.stress[0], 0.0);
    }
  }
}

// The eight-lane kernel takes rows two at a time: a last block of one, two
// or three rows leaves a pair with no second row, or none to stage next.
TEST(TileSumsTest, EightLanesGiveTheFourLaneBitsOnTheLastRows) {
  if (simd::WidestLevel() < simd::Level::Avx512) GTEST_SKIP() << "no AVX-512F on this processor";
  const std::size_t block = 32;
  for (const std::size_t rows : {1, 2, 3}) {
    const std::size_t count = block + rows;
    const std::vector<scale::Composition> c = scale_tests::Compositions(count, 4, count);
    const scale::Layout layout = scale::RandomStart(c, rows);
    const scale::CompositionColumns columns(c, 2 * block);
    const scale::PassSums four = AllTiles(columns, layout, block, scale::TileSumsWide);
    const scale::PassSums eight = AllTiles(columns, layout, block, scale::TileSumsWideEight);
    SCOPED_TRACE(std::to_string(rows) + " rows");
    ExpectSameSums(four, eight);
    EXPECT_NE(eight.e1x[count - 1], 0.0);
  }
}

}  // namespace
