#include "core/term_rows.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <string_view>

namespace core {

namespace {

RowBuild WidestOfProcessor() {
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx512f")) return RowBuild::Avx512;
  if (__builtin_cpu_supports("avx2")) return RowBuild::Avx2;
  return RowBuild::Portable;
}

bool Set(const char* variable) {
  const char* setting = std::getenv(variable);
  return setting != nullptr && std::string_view(setting) == "1";
}

struct RowPath {
  RowBuild widest = WidestOfProcessor();
  std::atomic<RowBuild> limit{Set("AMINOMAP_PORTABLE_SUMS") ? RowBuild::Portable
                              : Set("AMINOMAP_AVX2_SUMS")   ? RowBuild::Avx2
                                                            : RowBuild::Avx512};
};

RowPath& Path() {
  static RowPath path;
  return path;
}

}  // namespace

RowBuild WidestRowBuild() { return Path().widest; }

RowBuild RowBuildInUse() {
  const RowPath& path = Path();
  return std::min(path.widest, path.limit.load(std::memory_order_relaxed));
}

void LimitRowBuild(RowBuild widest) { Path().limit.store(widest); }

const RowKernels& RowKernelsOf(RowBuild build) {
  static constexpr RowKernels kWideEight{FillDerivativeRowWideEight, FillErrorRowWideEight,
                                         RunDerivativeSumsWideEight,
                                         RunPairedDerivativeSumsWideEight, RunErrorSumWideEight};
  static constexpr RowKernels kWide{FillDerivativeRowWide, FillErrorRowWide, RunDerivativeSumsWide,
                                    RunPairedDerivativeSumsWide, RunErrorSumWide};
  static constexpr RowKernels kPortable{FillDerivativeRowPortable, FillErrorRowPortable,
                                        RunDerivativeSumsPortable, RunPairedDerivativeSumsPortable,
                                        RunErrorSumPortable};
  switch (build) {
    case RowBuild::Avx512:
      return kWideEight;
    case RowBuild::Avx2:
      return kWide;
    case RowBuild::Portable:
      break;
  }
  return kPortable;
}

const RowKernels& RowKernelsInUse() { return RowKernelsOf(RowBuildInUse()); }

}  // namespace core
