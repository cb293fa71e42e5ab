#pragma once

#include <immintrin.h>

#include "scale/tile_sums.h"

// Included by the four-lane kernels only, each built for AVX2 and FMA.
// Internal linkage: each kernel file keeps its own copy, inlined into its
// loops.

namespace scale {

// What every four-lane kernel computes for four pairs, the portable kernels'
// formulas lane by lane: the lanes whose points lie apart (of those given as
// distinct, a mask of all ones or zeros), and there d, D* - d, t and w; each
// pair's part of e1 is then its difference along the axis times t, of e2 t
// minus that difference squared times w, of the error (D* - d) t d. Lanes not
// apart compute with 1 in place of D*, d and d^2, so nothing divides by zero,
// and give t = w = 0.
struct FourPairTerms {
  __m256d apart, d, mismatch, t, w;
};

[[gnu::always_inline]] static inline FourPairTerms PairTermsFour(__m256d target, __m256d squared,
                                                                 __m256d distinct) {
  const __m256d one = _mm256_set1_pd(1.0);
  FourPairTerms terms;
  terms.apart = _mm256_and_pd(
      distinct, _mm256_cmp_pd(squared, _mm256_set1_pd(kCoincidentSquare), _CMP_GT_OQ));
  const __m256d safeTarget = _mm256_blendv_pd(one, target, terms.apart);
  terms.d = _mm256_blendv_pd(one, _mm256_sqrt_pd(squared), terms.apart);
  const __m256d safeSquared = _mm256_blendv_pd(one, squared, terms.apart);
  const __m256d inv =
      _mm256_div_pd(one, _mm256_mul_pd(_mm256_mul_pd(safeTarget, terms.d), safeSquared));
  terms.mismatch = _mm256_sub_pd(safeTarget, terms.d);
  terms.t =
      _mm256_and_pd(terms.apart, _mm256_mul_pd(terms.mismatch, _mm256_mul_pd(safeSquared, inv)));
  terms.w = _mm256_and_pd(terms.apart, _mm256_mul_pd(safeTarget, inv));
  return terms;
}

}  // namespace scale
