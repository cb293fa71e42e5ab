#pragma once

#include <emmintrin.h>

#include "scale/compositions.h"
#include "scale/tile_sums.h"

// Included by the portable kernels only: SSE2, which every x86-64 processor
// has. Each lane does the scalar formulas operation for operation (square
// roots and divisions are exactly rounded either way). Internal linkage, as
// the wide kernels' own, so no other instruction set's copy stands in.

namespace scale {

// Eight squared composition distances of one point, from values[0] to
// values[7] of each component (the next component componentStride further
// on; the point's own at own[m * ownStride]): four pairs of independent
// chains, each the sum of the components' squares in order, held in
// registers.
struct EightSquares {
  __m128d s0, s1, s2, s3;
};

static inline EightSquares SquaresOfEight(const double* values, std::size_t componentStride,
                                          const double* own, std::size_t ownStride) {
  EightSquares sums{_mm_setzero_pd(), _mm_setzero_pd(), _mm_setzero_pd(), _mm_setzero_pd()};
  auto add = [](__m128d sum, __m128d value, __m128d point) {
    const __m128d difference = _mm_sub_pd(value, point);
    return _mm_add_pd(sum, _mm_mul_pd(difference, difference));
  };
  for (int m = 0; m < kDistanceComponents; ++m) {
    const double* component = values + m * componentStride;
    const __m128d point = _mm_set1_pd(own[m * ownStride]);
    sums.s0 = add(sums.s0, _mm_loadu_pd(component), point);
    sums.s1 = add(sums.s1, _mm_loadu_pd(component + 2), point);
    sums.s2 = add(sums.s2, _mm_loadu_pd(component + 4), point);
    sums.s3 = add(sums.s3, _mm_loadu_pd(component + 6), point);
  }
  return sums;
}

// The composition distance where the pair is distinct, 0 where identical.
static inline __m128d Target(__m128d squared) {
  const __m128d distinct = _mm_cmpgt_pd(squared, _mm_set1_pd(kIdenticalSquare));
  return _mm_and_pd(distinct, _mm_sqrt_pd(squared));
}

static inline __m128d Select(__m128d mask, __m128d yes, __m128d no) {
  return _mm_or_pd(_mm_and_pd(mask, yes), _mm_andnot_pd(mask, no));
}

// What two pairs add to the sums, of one point to two others at dx, dy along
// the axes whose composition distances are target (0 where identical).
struct TwoPairTerms {
  __m128d e1x, e1y, e2x, e2y, stress;
};

// One division per pair: with inv = 1 / (D* d^3), t = (D* - d) / (D* d) is
// (D* - d) d^2 inv and 1 / d^3 is D* inv; the curvature term
// (dq - a^2 (1 + dq / d) / d) / (D* d) simplifies to t - a^2 / d^3. Pairs of
// identical compositions (target 0) give nothing (+0, which leaves a sum that
// started at +0 as it is), coincident points only their error D*; those
// lanes compute with 1 in place of D*, d and d^2, so nothing divides by zero.
// Where both pairs lie apart, as nearly all do, the same operations run
// without the masks.
static inline TwoPairTerms PairTermsTwo(__m128d target, __m128d dx, __m128d dy) {
  const __m128d one = _mm_set1_pd(1.0);
  const __m128d squared = _mm_add_pd(_mm_mul_pd(dx, dx), _mm_mul_pd(dy, dy));
  const __m128d apart = _mm_and_pd(_mm_cmpgt_pd(target, _mm_setzero_pd()),
                                   _mm_cmpgt_pd(squared, _mm_set1_pd(kCoincidentSquare)));
  TwoPairTerms terms;
  if (_mm_movemask_pd(apart) == 3) [[likely]] {
    const __m128d d = _mm_sqrt_pd(squared);
    const __m128d inv = _mm_div_pd(one, _mm_mul_pd(_mm_mul_pd(target, d), squared));
    const __m128d dq = _mm_sub_pd(target, d);
    const __m128d t = _mm_mul_pd(dq, _mm_mul_pd(squared, inv));
    const __m128d w = _mm_mul_pd(target, inv);
    terms.stress = _mm_mul_pd(_mm_mul_pd(dq, t), d);
    terms.e1x = _mm_mul_pd(dx, t);
    terms.e1y = _mm_mul_pd(dy, t);
    terms.e2x = _mm_sub_pd(t, _mm_mul_pd(_mm_mul_pd(dx, dx), w));
    terms.e2y = _mm_sub_pd(t, _mm_mul_pd(_mm_mul_pd(dy, dy), w));
    return terms;
  }
  const __m128d safeTarget = Select(apart, target, one);
  const __m128d d = Select(apart, _mm_sqrt_pd(squared), one);
  const __m128d safeSquared = Select(apart, squared, one);
  const __m128d inv = _mm_div_pd(one, _mm_mul_pd(_mm_mul_pd(safeTarget, d), safeSquared));
  const __m128d dq = _mm_sub_pd(safeTarget, d);
  const __m128d t = _mm_and_pd(apart, _mm_mul_pd(dq, _mm_mul_pd(safeSquared, inv)));
  const __m128d w = _mm_and_pd(apart, _mm_mul_pd(safeTarget, inv));
  terms.stress = Select(apart, _mm_mul_pd(_mm_mul_pd(dq, t), d), target);
  terms.e1x = _mm_and_pd(apart, _mm_mul_pd(dx, t));
  terms.e1y = _mm_and_pd(apart, _mm_mul_pd(dy, t));
  terms.e2x = _mm_sub_pd(t, _mm_mul_pd(_mm_mul_pd(dx, dx), w));
  terms.e2y = _mm_sub_pd(t, _mm_mul_pd(_mm_mul_pd(dy, dy), w));
  return terms;
}

}  // namespace scale
