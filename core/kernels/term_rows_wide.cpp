// Compiled for AVX2 (see CMakeLists.txt) and called only where the processor
// has it. Everything here that could be emitted out of line is local to this
// file, so no code for AVX2 stands in for code the rest of the program shares.

#include <immintrin.h>

#include <cstdint>

#include "core/kernels/lane_kernels.h"
#include "core/kernels/term_rows.h"

namespace core {

namespace {

// Sse2Lanes (sse2_lanes.h) at four lanes, as Avx512Lanes is at eight: a lane
// type per width, each compiled for its own instructions.
struct Avx2Lanes {
  typedef double Pack __attribute__((vector_size(32)));
  typedef std::int64_t Bits __attribute__((vector_size(32)));

  static Pack Sqrt(Pack v) { return _mm256_sqrt_pd(v); }
  static Pack Max(Pack a, Pack b) { return _mm256_max_pd(a, b); }
  static int FailedLanes(Bits sure) {
    return _mm256_movemask_pd(reinterpret_cast<__m256d>(sure)) ^ 0xf;
  }
};

}  // namespace

AMINOMAP_ROW_KERNELS(Wide, Avx2Lanes)

}  // namespace core
