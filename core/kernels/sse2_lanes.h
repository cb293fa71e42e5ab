#pragma once

#include <emmintrin.h>

#include <cstdint>

namespace core {

// Two doubles side by side, in the SSE2 registers every x86-64 processor has:
// the portable width of the row kernels (lane_kernels.h), and the width of a
// step the running sums leave to their caller, where the gradient and the
// curvature advance together.
struct Sse2Lanes {
  typedef double Pack __attribute__((vector_size(16)));
  typedef std::int64_t Bits __attribute__((vector_size(16)));

  static Pack Sqrt(Pack v) { return _mm_sqrt_pd(v); }
  static Pack Max(Pack a, Pack b) { return _mm_max_pd(a, b); }
  static int FailedLanes(Bits sure) {
    return _mm_movemask_pd(reinterpret_cast<__m128d>(sure)) ^ 0x3;
  }
};

}  // namespace core
