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

const RowKernels& RowKernelsInUse() {
  static constexpr RowKernels kWide{FillDerivativeRowWide, FillErrorRowWide, RunDerivativeSumsWide,
                                    RunErrorSumWide};
  static constexpr RowKernels kPortable{FillDerivativeRowPortable, FillErrorRowPortable,
                                        RunDerivativeSumsPortable, RunErrorSumPortable};
  return WideRowsInUse() ? kWide : kPortable;
}

}  // namespace core
