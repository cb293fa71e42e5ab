#pragma once

#include <immintrin.h>

#include "scale/tile_sums.h"

// Included by the eight-lane kernels only, each built for AVX-512F. Internal
// linkage: each kernel file keeps its own copy, inlined into its loops.

namespace scale {

// What every eight-lane kernel computes for eight pairs, lane for lane the
// four-lane kernels' formulas and masks: the lanes whose points lie apart
// (of those given as distinct), and there d, D* - d, t and w; each pair's
// part of e1 is then its difference along the axis times t, of e2 t minus
// that difference squared times w, of the error (D* - d) t d. Lanes not apart
// compute with 1 in place of D*, d and d^2 and give t = w = 0.
struct EightPairTerms {
  __mmask8 apart;
  __m512d d, mismatch, t, w;
};

[[gnu::always_inline]] static inline EightPairTerms PairTermsEight(__m512d target, __m512d squared,
                                                                   __mmask8 distinct) {
  const __m512d one = _mm512_set1_pd(1.0);
  EightPairTerms terms;
  terms.apart =
      _mm512_mask_cmp_pd_mask(distinct, squared, _mm512_set1_pd(kCoincidentSquare), _CMP_GT_OQ);
  const __m512d safeTarget = _mm512_mask_blend_pd(terms.apart, one, target);
  terms.d = _mm512_mask_sqrt_pd(one, terms.apart, squared);
  const __m512d safeSquared = _mm512_mask_blend_pd(terms.apart, one, squared);
  const __m512d inv =
      _mm512_div_pd(one, _mm512_mul_pd(_mm512_mul_pd(safeTarget, terms.d), safeSquared));
  terms.mismatch = _mm512_sub_pd(safeTarget, terms.d);
  terms.t = _mm512_maskz_mul_pd(terms.apart, terms.mismatch, _mm512_mul_pd(safeSquared, inv));
  terms.w = _mm512_maskz_mul_pd(terms.apart, safeTarget, inv);
  return terms;
}

}  // namespace scale
