#pragma once

#include <immintrin.h>

// Included only by the kernels built for wide registers. Internal linkage:
// each kernel file keeps its own copy, built for its own instruction set.

namespace scale {

// Lanes in a fixed order: ((0 + 1) + (2 + 3)).
static inline double LaneSum(__m256d v) {
  const __m128d low = _mm256_castpd256_pd128(v);
  const __m128d high = _mm256_extractf128_pd(v, 1);
  const double a = _mm_cvtsd_f64(low) + _mm_cvtsd_f64(_mm_unpackhi_pd(low, low));
  const double b = _mm_cvtsd_f64(high) + _mm_cvtsd_f64(_mm_unpackhi_pd(high, high));
  return a + b;
}

}  // namespace scale
