#include "core/term_rows.h"

#include <atomic>
#include <cstdlib>
#include <string_view>

namespace core {

namespace {

bool HasAvx2() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
}

struct RowPath {
  bool wideAvailable = HasAvx2();
  std::atomic<bool> portableForced{[] {
    const char* setting = std::getenv("AMINOMAP_PORTABLE_SUMS");
    return setting != nullptr && std::string_view(setting) == "1";
  }()};
};

RowPath& Path() {
  static RowPath path;
  return path;
}

}  // namespace

bool WideRowsInUse() {
  const RowPath& path = Path();
  return path.wideAvailable && !path.portableForced.load(std::memory_order_relaxed);
}

void ForcePortableRows(bool force) { Path().portableForced.store(force); }

void FillDerivativeRow(const RowInputs& in, DerivativeRow& row) {
  if (WideRowsInUse())
    FillDerivativeRowWide(in, row);
  else
    FillDerivativeRowPortable(in, row);
}

void FillErrorRow(const RowInputs& in, ErrorRow& row) {
  if (WideRowsInUse())
    FillErrorRowWide(in, row);
  else
    FillErrorRowPortable(in, row);
}

int RunDerivativeSums(const DerivativeRow& row, int begin, int end, double* sums) {
  return WideRowsInUse() ? RunDerivativeSumsWide(row, begin, end, sums)
                         : RunDerivativeSumsPortable(row, begin, end, sums);
}

int RunErrorSum(const ErrorRow& row, int begin, int end, double* sum) {
  return WideRowsInUse() ? RunErrorSumWide(row, begin, end, sum)
                         : RunErrorSumPortable(row, begin, end, sum);
}

}  // namespace core
