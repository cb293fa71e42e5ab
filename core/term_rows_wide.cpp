// Compiled for AVX2 (see CMakeLists.txt) and called only where the processor
// has it. Everything here that could be emitted out of line is local to this
// file, so no code for AVX2 stands in for code the rest of the program shares.

#include <immintrin.h>

#include <cstdint>

#include "core/lane_kernels.h"
#include "core/term_rows.h"

namespace core {

namespace {

struct WideLanes {
  typedef double Pack __attribute__((vector_size(32)));
  typedef std::int64_t Bits __attribute__((vector_size(32)));

  static Pack Sqrt(Pack v) { return _mm256_sqrt_pd(v); }
  static int FailedLanes(Bits sure) {
    return _mm256_movemask_pd(reinterpret_cast<__m256d>(sure)) ^ 0xf;
  }
  static Pack InterleaveLow(Pack a, Pack b) { return __builtin_shufflevector(a, b, 0, 4, 1, 5); }
  static Pack InterleaveHigh(Pack a, Pack b) { return __builtin_shufflevector(a, b, 2, 6, 3, 7); }
};

}  // namespace

void FillDerivativeRowWide(const RowInputs& in, DerivativeRow& row) {
  LaneKernels<WideLanes>::FillDerivativeRow(in, row);
}

void FillErrorRowWide(const RowInputs& in, ErrorRow& row) {
  LaneKernels<WideLanes>::FillErrorRow(in, row);
}

int RunDerivativeSumsWide(const DerivativeRow& row, int begin, int end, double* sums) {
  return LaneKernels<WideLanes>::RunSums<2>(row.terms, row.bounds, begin, end, sums);
}

int RunErrorSumWide(const ErrorRow& row, int begin, int end, double* sum) {
  return LaneKernels<WideLanes>::RunSums<1>(row.terms, row.bounds, begin, end, sum);
}

}  // namespace core
