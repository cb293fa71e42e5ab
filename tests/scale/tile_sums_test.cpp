#include "scale/tile_sums.h"

#include <gtest/gtest.h>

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

// The eight-lane kernel promises the four-lane kernel's bits: blocks whose
// last one is short by a count that is not a multiple of four or eight,
// identical compositions, and points on top of each other.
TEST(TileSumsTest, EightLanesGiveTheFourLaneBits) {
  if (simd::WidestLevel() < simd::Level::Avx512) GTEST_SKIP() << "no AVX-512F on this processor";
  for (const std::size_t block : {32, 64, 128}) {
    for (const std::size_t count : {block - 3, 2 * block + 5, 3 * block - 10}) {
      std::vector<scale::Composition> c = scale_tests::Compositions(count, 4, count);
      c[count - 1] = c[0];
      c[block / 2] = c[1];
      scale::Layout layout = scale::RandomStart(c, block);
      layout.x[2] = layout.x[3];
      layout.y[2] = layout.y[3];
      layout.x[count - 2] = layout.x[0];
      layout.y[count - 2] = layout.y[0];
      const std::size_t stride = (count + block - 1) / block * block;
      const scale::CompositionColumns columns(c, stride);
      const scale::PassSums four = AllTiles(columns, layout, block, scale::TileSumsWide);
      const scale::PassSums eight = AllTiles(columns, layout, block, scale::TileSumsWideEight);
      SCOPED_TRACE("block " + std::to_string(block) + ", count " + std::to_string(count));
      EXPECT_TRUE(SameBytes(four.e1x, eight.e1x));
      EXPECT_TRUE(SameBytes(four.e1y, eight.e1y));
      EXPECT_TRUE(SameBytes(four.e2x, eight.e2x));
      EXPECT_TRUE(SameBytes(four.e2y, eight.e2y));
      EXPECT_TRUE(SameBytes(four.stress, eight.stress));
      EXPECT_TRUE(SameBytes(four.distance, eight.distance));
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
    for (const auto member :
         {&scale::PassSums::e1x, &scale::PassSums::e1y, &scale::PassSums::e2x,
          &scale::PassSums::e2y, &scale::PassSums::stress, &scale::PassSums::distance})
      EXPECT_TRUE(SameBytes(four.*member, eight.*member));
    EXPECT_NE(eight.e1x[count - 1], 0.0);
  }
}

}  // namespace
