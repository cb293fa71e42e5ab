// Compiled for AVX-512F (see CMakeLists.txt) and called only where the
// processor has it. Everything here that could be emitted out of line is
// local to this file, so no code for AVX-512 stands in for code the rest of
// the program shares.

#include <immintrin.h>

#include <cstdint>

#include "core/kernels/lane_kernels.h"
#include "core/kernels/term_rows.h"

namespace core {

namespace {

struct Avx512Lanes {
  typedef double Pack __attribute__((vector_size(64)));
  typedef std::int64_t Bits __attribute__((vector_size(64)));

  // In every lane (the zero-masking forms: g++ 12 warns that the unmasked
  // ones' undefined source may be used).
  static Pack Sqrt(Pack v) { return _mm512_maskz_sqrt_pd(0xff, v); }
  static Pack Max(Pack a, Pack b) { return _mm512_maskz_max_pd(0xff, a, b); }
  static int FailedLanes(Bits sure) {
    const __m512i mask = reinterpret_cast<__m512i>(sure);
    return _mm512_test_epi64_mask(mask, mask) ^ 0xff;
  }
};

}  // namespace

AMINOMAP_ROW_KERNELS(WideEight, Avx512Lanes)

}  // namespace core
