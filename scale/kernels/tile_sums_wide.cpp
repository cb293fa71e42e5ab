/*
 * Adds the pairs of one tile to the pass sums, four columns at a time. Each row first gets its
 * composition distances, with 0 marking lanes to ignore, and a second sweep turns them and the map
 * differences into terms. Those terms go to the row's running sums and, off the diagonal, to
 * column arrays that are handed over once after the last row.
 */
#include <immintrin.h>

#include <algorithm>

#include "scale/compositions.h"
#include "scale/kernels/lane_sum.h"
#include "scale/kernels/pair_terms_four.h"
#include "scale/kernels/tile_kernels.h"
#include "scale/kernels/tile_totals.h"
#include "scale/tile_sums.h"

namespace scale {

namespace {

// Four chains of components (m mod 4), joined as ((0 + 1) + (2 + 3)): one
// chain of nineteen dependent FMAs would stall the sweep on its latency.
inline __m256d SquaredComposition(const PassInput& input, std::size_t i, std::size_t j) {
  const double* column = input.columns;
  const std::size_t stride = input.stride;
  // Starts a chain with a plain product; add then extends it by one component.
  auto square = [&](int m) {
    const __m256d difference = _mm256_sub_pd(_mm256_loadu_pd(column + m * stride + j),
                                             _mm256_broadcast_sd(column + m * stride + i));
    return _mm256_mul_pd(difference, difference);
  };
  auto add = [&](__m256d chain, int m) {
    const __m256d difference = _mm256_sub_pd(_mm256_loadu_pd(column + m * stride + j),
                                             _mm256_broadcast_sd(column + m * stride + i));
    return _mm256_fmadd_pd(difference, difference, chain);
  };
  // The unrolling is written for exactly 19 components: four starts, three rounds of four, then
  // 16, 17 and 18. Chain 3 therefore holds one term fewer than the others.
  static_assert(kDistanceComponents == 19);
  __m256d chain0 = square(0), chain1 = square(1), chain2 = square(2), chain3 = square(3);
  for (int m = 4; m < 16; m += 4) {
    chain0 = add(chain0, m);
    chain1 = add(chain1, m + 1);
    chain2 = add(chain2, m + 2);
    chain3 = add(chain3, m + 3);
  }
  chain0 = add(chain0, 16);
  chain1 = add(chain1, 17);
  chain2 = add(chain2, 18);
  // TileSumsWideEight joins its chains in this same order; another grouping could round
  // differently and break their bit-for-bit match.
  return _mm256_add_pd(_mm256_add_pd(chain0, chain1), _mm256_add_pd(chain2, chain3));
}

struct WideTerms {
  __m256d e1x, e1y, e2x, e2y, stress, distance;
};

// The portable kernel's formulas four pairs at a time. target is the
// composition distance, 0 for lanes that are not a pair of distinct real
// points.
inline WideTerms Terms(__m256d target, __m256d dx, __m256d dy) {
  const __m256d squared = _mm256_fmadd_pd(dy, dy, _mm256_mul_pd(dx, dx));
  const FourPairTerms pair =
      PairTermsFour(target, squared, _mm256_cmp_pd(target, _mm256_setzero_pd(), _CMP_GT_OQ));
  WideTerms terms;
  terms.distance = target;
  // A lane without pair.apart contributes its target as stress, which is 0 for a masked lane.
  terms.stress = _mm256_blendv_pd(
      target, _mm256_mul_pd(_mm256_mul_pd(pair.mismatch, pair.t), pair.d), pair.apart);
  terms.e1x = _mm256_mul_pd(dx, pair.t);
  terms.e1y = _mm256_mul_pd(dy, pair.t);
  terms.e2x = _mm256_fnmadd_pd(_mm256_mul_pd(dx, dx), pair.w, pair.t);
  terms.e2y = _mm256_fnmadd_pd(_mm256_mul_pd(dy, dy), pair.w, pair.t);
  return terms;
}

}  // namespace

// The same set-up as TileSumsPortable and TileSumsWideEight: a tile kernel per width, each
// compiled for its own instructions.
void TileSumsWide(const PassInput& input, std::size_t rowStart, std::size_t columnStart,
                  std::size_t block, PassSums& sums) {
  const bool diagonal = rowStart == columnStart;
  const std::size_t rowEnd = std::min(rowStart + block, input.count);
  const std::size_t columnEnd = std::min(columnStart + block, input.count);
  // One running sum per column of the tile, indexed from columnStart, so block must not exceed
  // kMaxBlock.
  alignas(32) double columnE1x[kMaxBlock] = {};
  alignas(32) double columnE1y[kMaxBlock] = {};
  alignas(32) double columnE2x[kMaxBlock] = {};
  alignas(32) double columnE2y[kMaxBlock] = {};
  const __m256d count = _mm256_set1_pd(static_cast<double>(input.count));
  const __m256d laneOffsets = _mm256_setr_pd(0, 1, 2, 3);
  for (std::size_t i = rowStart; i < rowEnd; ++i) {
    const __m256d xi = _mm256_broadcast_sd(input.x + i);
    const __m256d yi = _mm256_broadcast_sd(input.y + i);
    __m256d e1x = _mm256_setzero_pd(), e1y = e1x, e2x = e1x, e2y = e1x, stress = e1x,
            distance = e1x;
    // The composition distances of the row first: a sweep of independent
    // FMA chains, apart from the long chains of the pair terms below.
    alignas(32) double targets[kMaxBlock];
    for (std::size_t j = columnStart; j < columnEnd; j += 4) {
      const __m256d squaredComposition = SquaredComposition(input, i, j);
      // Lanes are checked against the point count, not columnEnd: with 10 points and j at 8, lanes
      // 8 and 9 are real. Block must thus be a multiple of four, or a vector would take in points
      // of the next block.
      const __m256d real = _mm256_cmp_pd(
          _mm256_add_pd(_mm256_set1_pd(static_cast<double>(j)), laneOffsets), count, _CMP_LT_OQ);
      // In a diagonal tile this also drops the pair of a point with itself, whose square is 0.
      const __m256d distinct = _mm256_and_pd(
          real, _mm256_cmp_pd(squaredComposition, _mm256_set1_pd(kIdenticalSquare), _CMP_GT_OQ));
      _mm256_store_pd(targets + (j - columnStart),
                      _mm256_and_pd(distinct, _mm256_sqrt_pd(squaredComposition)));
    }
    for (std::size_t j = columnStart; j < columnEnd; j += 4) {
      const __m256d dx = _mm256_sub_pd(xi, _mm256_loadu_pd(input.x + j));
      const __m256d dy = _mm256_sub_pd(yi, _mm256_loadu_pd(input.y + j));
      const WideTerms terms = Terms(_mm256_load_pd(targets + (j - columnStart)), dx, dy);
      e1x = _mm256_add_pd(e1x, terms.e1x);
      e1y = _mm256_add_pd(e1y, terms.e1y);
      e2x = _mm256_add_pd(e2x, terms.e2x);
      e2y = _mm256_add_pd(e2y, terms.e2y);
      stress = _mm256_add_pd(stress, terms.stress);
      distance = _mm256_add_pd(distance, terms.distance);
      // Seen from the column point the differences change sign, so e1 is subtracted: with x at 5
      // and 2, dx is 3 for the row and -3 for the column. The e2 terms use squares and are added.
      // A diagonal tile skips this because it meets each pair again with the roles swapped.
      if (!diagonal) {
        double* const at[4] = {columnE1x + (j - columnStart), columnE1y + (j - columnStart),
                               columnE2x + (j - columnStart), columnE2y + (j - columnStart)};
        _mm256_store_pd(at[0], _mm256_sub_pd(_mm256_load_pd(at[0]), terms.e1x));
        _mm256_store_pd(at[1], _mm256_sub_pd(_mm256_load_pd(at[1]), terms.e1y));
        _mm256_store_pd(at[2], _mm256_add_pd(_mm256_load_pd(at[2]), terms.e2x));
        _mm256_store_pd(at[3], _mm256_add_pd(_mm256_load_pd(at[3]), terms.e2y));
      }
    }
    // In a diagonal tile the row sums of stress and distance hold each pair twice over the tile,
    // off the diagonal once, so the flag goes along.
    AddRowTotals(sums, i, LaneSum(e1x), LaneSum(e1y), LaneSum(e2x), LaneSum(e2y), LaneSum(stress),
                 LaneSum(distance), diagonal);
  }
  // Runs after the row loop, since each row still changes every column's sum.
  if (!diagonal)
    AddColumnTotals(sums, columnStart, columnEnd, columnE1x, columnE1y, columnE2x, columnE2y);
}

}  // namespace scale
