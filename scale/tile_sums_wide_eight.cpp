#include <immintrin.h>

#include <algorithm>

#include "scale/compositions.h"
#include "scale/lane_sum.h"
#include "scale/tile_sums.h"
#include "scale/tile_totals.h"

namespace scale {

namespace {

// The four-lane kernel's chains, eight pairs at a time.
inline __m512d SquaredComposition(const PassInput& input, std::size_t i, std::size_t j) {
  const double* column = input.columns;
  const std::size_t stride = input.stride;
  auto square = [&](int m) {
    const __m512d difference = _mm512_sub_pd(_mm512_loadu_pd(column + m * stride + j),
                                             _mm512_set1_pd(column[m * stride + i]));
    return _mm512_mul_pd(difference, difference);
  };
  auto add = [&](__m512d chain, int m) {
    const __m512d difference = _mm512_sub_pd(_mm512_loadu_pd(column + m * stride + j),
                                             _mm512_set1_pd(column[m * stride + i]));
    return _mm512_fmadd_pd(difference, difference, chain);
  };
  static_assert(kDistanceComponents == 19);
  __m512d chain0 = square(0), chain1 = square(1), chain2 = square(2), chain3 = square(3);
  for (int m = 4; m < 16; m += 4) {
    chain0 = add(chain0, m);
    chain1 = add(chain1, m + 1);
    chain2 = add(chain2, m + 2);
    chain3 = add(chain3, m + 3);
  }
  chain0 = add(chain0, 16);
  chain1 = add(chain1, 17);
  chain2 = add(chain2, 18);
  return _mm512_add_pd(_mm512_add_pd(chain0, chain1), _mm512_add_pd(chain2, chain3));
}

struct WideTerms {
  __m512d e1x, e1y, e2x, e2y, stress;
};

// The four-lane kernel's formulas and masks, lane for lane.
inline WideTerms Terms(__m512d target, __m512d dx, __m512d dy) {
  const __m512d one = _mm512_set1_pd(1.0);
  const __m512d squared = _mm512_fmadd_pd(dy, dy, _mm512_mul_pd(dx, dx));
  const __mmask8 apart = _mm512_cmp_pd_mask(target, _mm512_setzero_pd(), _CMP_GT_OQ) &
                         _mm512_cmp_pd_mask(squared, _mm512_set1_pd(kCoincidentSquare), _CMP_GT_OQ);
  const __m512d d = _mm512_maskz_sqrt_pd(0xff, squared);
  const __m512d safeTarget = _mm512_mask_blend_pd(apart, one, target);
  const __m512d safeD = _mm512_mask_blend_pd(apart, one, d);
  const __m512d safeSquared = _mm512_mask_blend_pd(apart, one, squared);
  const __m512d inv =
      _mm512_div_pd(one, _mm512_mul_pd(_mm512_mul_pd(safeTarget, safeD), safeSquared));
  const __m512d dq = _mm512_sub_pd(safeTarget, safeD);
  const __m512d t = _mm512_maskz_mul_pd(apart, dq, _mm512_mul_pd(safeSquared, inv));
  const __m512d w = _mm512_maskz_mul_pd(apart, safeTarget, inv);
  WideTerms terms;
  terms.stress = _mm512_mask_blend_pd(apart, target, _mm512_mul_pd(_mm512_mul_pd(dq, t), safeD));
  terms.e1x = _mm512_mul_pd(dx, t);
  terms.e1y = _mm512_mul_pd(dy, t);
  terms.e2x = _mm512_fnmadd_pd(_mm512_mul_pd(dx, dx), w, t);
  terms.e2y = _mm512_fnmadd_pd(_mm512_mul_pd(dy, dy), w, t);
  return terms;
}

// A row's sums keep four lanes, each adding its pairs in column order, as
// the four-lane kernel adds them: the low half of eight pairs, then the high.
inline __m256d AddHalves(__m256d sum, __m512d terms) {
  sum = _mm256_add_pd(sum, _mm512_maskz_extractf64x4_pd(0xf, terms, 0));
  return _mm256_add_pd(sum, _mm512_maskz_extractf64x4_pd(0xf, terms, 1));
}

}  // namespace

void TileSumsWideEight(const PassInput& input, std::size_t rowStart, std::size_t columnStart,
                       std::size_t block, PassSums& sums) {
  const bool diagonal = rowStart == columnStart;
  const std::size_t rowEnd = std::min(rowStart + block, input.count);
  const std::size_t columnEnd = std::min(columnStart + block, input.count);
  alignas(64) double columnE1x[kMaxBlock] = {};
  alignas(64) double columnE1y[kMaxBlock] = {};
  alignas(64) double columnE2x[kMaxBlock] = {};
  alignas(64) double columnE2y[kMaxBlock] = {};
  const __m512d count = _mm512_set1_pd(static_cast<double>(input.count));
  const __m512d laneOffsets = _mm512_setr_pd(0, 1, 2, 3, 4, 5, 6, 7);
  // A row reaches at most four padding columns past the four-lane kernel's,
  // all masked: their terms are zeros, which leave every sum as it is.
  for (std::size_t i = rowStart; i < rowEnd; ++i) {
    const __m512d xi = _mm512_set1_pd(input.x[i]);
    const __m512d yi = _mm512_set1_pd(input.y[i]);
    __m256d e1x = _mm256_setzero_pd(), e1y = e1x, e2x = e1x, e2y = e1x, stress = e1x,
            distance = e1x;
    alignas(64) double targets[kMaxBlock];
    for (std::size_t j = columnStart; j < columnEnd; j += 8) {
      const __m512d squaredComposition = SquaredComposition(input, i, j);
      const __mmask8 distinct =
          _mm512_cmp_pd_mask(_mm512_add_pd(_mm512_set1_pd(static_cast<double>(j)), laneOffsets),
                             count, _CMP_LT_OQ) &
          _mm512_cmp_pd_mask(squaredComposition, _mm512_set1_pd(kIdenticalSquare), _CMP_GT_OQ);
      _mm512_store_pd(targets + (j - columnStart),
                      _mm512_maskz_sqrt_pd(distinct, squaredComposition));
    }
    for (std::size_t j = columnStart; j < columnEnd; j += 8) {
      const __m512d dx = _mm512_sub_pd(xi, _mm512_loadu_pd(input.x + j));
      const __m512d dy = _mm512_sub_pd(yi, _mm512_loadu_pd(input.y + j));
      const __m512d target = _mm512_load_pd(targets + (j - columnStart));
      const WideTerms terms = Terms(target, dx, dy);
      e1x = AddHalves(e1x, terms.e1x);
      e1y = AddHalves(e1y, terms.e1y);
      e2x = AddHalves(e2x, terms.e2x);
      e2y = AddHalves(e2y, terms.e2y);
      stress = AddHalves(stress, terms.stress);
      distance = AddHalves(distance, target);
      if (!diagonal) {
        double* const at[4] = {columnE1x + (j - columnStart), columnE1y + (j - columnStart),
                               columnE2x + (j - columnStart), columnE2y + (j - columnStart)};
        _mm512_store_pd(at[0], _mm512_sub_pd(_mm512_load_pd(at[0]), terms.e1x));
        _mm512_store_pd(at[1], _mm512_sub_pd(_mm512_load_pd(at[1]), terms.e1y));
        _mm512_store_pd(at[2], _mm512_add_pd(_mm512_load_pd(at[2]), terms.e2x));
        _mm512_store_pd(at[3], _mm512_add_pd(_mm512_load_pd(at[3]), terms.e2y));
      }
    }
    AddRowTotals(sums, i, LaneSum(e1x), LaneSum(e1y), LaneSum(e2x), LaneSum(e2y), LaneSum(stress),
                 LaneSum(distance), diagonal);
  }
  if (!diagonal)
    AddColumnTotals(sums, columnStart, columnEnd, columnE1x, columnE1y, columnE2x, columnE2y);
}

}  // namespace scale
