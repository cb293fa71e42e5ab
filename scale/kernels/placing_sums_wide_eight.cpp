#include <immintrin.h>

#include <algorithm>
#include <cstdint>
#include <limits>

#include "scale/kernels/lane_sum.h"
#include "scale/kernels/pair_terms_eight.h"
#include "scale/kernels/placing_kernels.h"
#include "scale/placing_sums.h"
#include "scale/tile_sums.h"

namespace scale {

namespace {

// The lanes of the eight fixed points at k that are real points.
__mmask8 RealLanes(std::size_t count, std::size_t k) {
  if (k >= count) return 0;
  return static_cast<__mmask8>(count - k >= 8 ? 0xff : (1u << (count - k)) - 1);
}

// Pairs whose terms are staged before they are summed, whole vectors of
// eight.
constexpr std::size_t kChunk = 128;
static_assert(kChunk % 8 == 0);

// Staged as tile_sums_wide_eight.cpp stages a row's terms, for the same
// reason: the square roots and divisions in a loop of their own.
// A chunk's terms: each pair's parts of e1 (d t, d its difference along the
// axis), of e2 (t - d^2 w) and of the error.
struct StagedTerms {
  alignas(64) double dx[kChunk];
  alignas(64) double dy[kChunk];
  alignas(64) double t[kChunk];
  alignas(64) double curvatureX[kChunk];
  alignas(64) double curvatureY[kChunk];
  alignas(64) double error[kChunk];
};

// The four-lane kernel's formulas and masks, lane for lane, for the eight
// fixed points at k, staged at j.
[[gnu::always_inline]] inline void StageTerms(const FixedPoints& map, const double* target,
                                              __m512d px, __m512d py, std::size_t k, std::size_t j,
                                              StagedTerms& staged) {
  const __m512d goal = _mm512_loadu_pd(target + k);
  const __m512d dx = _mm512_sub_pd(px, _mm512_loadu_pd(map.x + k));
  const __m512d dy = _mm512_sub_pd(py, _mm512_loadu_pd(map.y + k));
  const __m512d squared = _mm512_fmadd_pd(dy, dy, _mm512_mul_pd(dx, dx));
  const __mmask8 distinct = _mm512_cmp_pd_mask(goal, _mm512_setzero_pd(), _CMP_GT_OQ);
  const EightPairTerms terms = PairTermsEight(goal, squared, distinct);
  _mm512_store_pd(staged.dx + j, dx);
  _mm512_store_pd(staged.dy + j, dy);
  _mm512_store_pd(staged.t + j, terms.t);
  _mm512_store_pd(staged.curvatureX + j, _mm512_fnmadd_pd(_mm512_mul_pd(dx, dx), terms.w, terms.t));
  _mm512_store_pd(staged.curvatureY + j, _mm512_fnmadd_pd(_mm512_mul_pd(dy, dy), terms.w, terms.t));
  _mm512_store_pd(staged.error + j,
                  _mm512_mask_mul_pd(_mm512_maskz_mov_pd(distinct, goal), terms.apart,
                                     _mm512_mul_pd(terms.mismatch, terms.t), terms.d));
}

}  // namespace

std::size_t TargetRowWideEight(const FixedPoints& map, const Composition& point, double* target) {
  __m512d broadcast[kDistanceComponents];
  for (int m = 0; m < kDistanceComponents; ++m) broadcast[m] = _mm512_set1_pd(point[m]);
  // Each lane keeps its first point of least distance; the first of the
  // lanes' least is then the first of all, as a scan in order finds it.
  __m512d leastSquare = _mm512_set1_pd(std::numeric_limits<double>::infinity());
  __m512i leastIndex = _mm512_setzero_si512();
  __m512i index = _mm512_setr_epi64(0, 1, 2, 3, 4, 5, 6, 7);
  const __m512i eight = _mm512_set1_epi64(8);
  for (std::size_t k = 0; k < map.stride; k += 8) {
    __m512d sum = _mm512_setzero_pd();
    for (int m = 0; m < kDistanceComponents; ++m) {
      const __m512d difference =
          _mm512_sub_pd(_mm512_loadu_pd(map.blocks + ComponentAt(k, m)), broadcast[m]);
      sum = _mm512_fmadd_pd(difference, difference, sum);
    }
    const __mmask8 real = RealLanes(map.count, k);
    const __mmask8 distinct =
        _mm512_mask_cmp_pd_mask(real, sum, _mm512_set1_pd(kIdenticalSquare), _CMP_GT_OQ);
    _mm512_storeu_pd(target + k, _mm512_maskz_sqrt_pd(distinct, sum));
    const __mmask8 nearer = _mm512_mask_cmp_pd_mask(real, sum, leastSquare, _CMP_LT_OQ);
    leastSquare = _mm512_mask_mov_pd(leastSquare, nearer, sum);
    leastIndex = _mm512_mask_mov_epi64(leastIndex, nearer, index);
    index = _mm512_add_epi64(index, eight);
  }
  alignas(64) double squares[8];
  alignas(64) std::int64_t indices[8];
  _mm512_store_pd(squares, leastSquare);
  _mm512_store_si512(indices, leastIndex);
  int best = 0;
  for (int lane = 1; lane < 8; ++lane)
    if (squares[lane] < squares[best] ||
        (squares[lane] == squares[best] && indices[lane] < indices[best]))
      best = lane;
  return static_cast<std::size_t>(indices[best]);
}

// A chunk's square roots and divisions run before its sums: alone in their
// loop, nothing waits on their long latencies. The sums then add the staged
// terms four lanes at a time, in the four-lane kernel's order; a last
// vector's padding lanes are staged but never added.
PointSums PlacingSumsWideEight(const FixedPoints& map, const double* target, double x, double y) {
  const __m512d px = _mm512_set1_pd(x);
  const __m512d py = _mm512_set1_pd(y);
  __m256d e1x = _mm256_setzero_pd(), e1y = e1x, e2x = e1x, e2y = e1x, stress = e1x;
  StagedTerms staged;
  for (std::size_t start = 0; start < map.count; start += kChunk) {
    const std::size_t end = std::min(map.count, start + kChunk);
    for (std::size_t k = start; k < end; k += 8)
      StageTerms(map, target, px, py, k, k - start, staged);
    for (std::size_t j = 0; j < end - start; j += 4) {
      const __m256d t = _mm256_load_pd(staged.t + j);
      stress = _mm256_add_pd(stress, _mm256_load_pd(staged.error + j));
      e1x = _mm256_fmadd_pd(_mm256_load_pd(staged.dx + j), t, e1x);
      e1y = _mm256_fmadd_pd(_mm256_load_pd(staged.dy + j), t, e1y);
      e2x = _mm256_add_pd(e2x, _mm256_load_pd(staged.curvatureX + j));
      e2y = _mm256_add_pd(e2y, _mm256_load_pd(staged.curvatureY + j));
    }
  }
  return {LaneSum(e1x), LaneSum(e1y), LaneSum(e2x), LaneSum(e2y), LaneSum(stress)};
}

}  // namespace scale
