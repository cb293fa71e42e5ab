/*
 * Gathers the entry points of the three builds into one constant table each, and picks the table
 * by level, so that callers reach the kernels through pointers.
 */
#include "core/kernels/term_rows.h"

#include "simd/simd_level.h"

namespace core {

const RowKernels& RowKernelsOf(simd::Level level) {
  // Static, so a reference to a table outlives the call; entries go by position, in RowKernels'
  // field order.
  static constexpr RowKernels kWideEight{FillDerivativeRowWideEight, FillErrorRowWideEight,
                                         RunDerivativeSumsWideEight,
                                         RunPairedDerivativeSumsWideEight, RunErrorSumWideEight};
  static constexpr RowKernels kWide{FillDerivativeRowWide, FillErrorRowWide, RunDerivativeSumsWide,
                                    RunPairedDerivativeSumsWide, RunErrorSumWide};
  static constexpr RowKernels kPortable{FillDerivativeRowPortable, FillErrorRowPortable,
                                        RunDerivativeSumsPortable, RunPairedDerivativeSumsPortable,
                                        RunErrorSumPortable};
  // Narrowest first, the reverse of the order above; the three share one type, so a swap would
  // still compile.
  return simd::KernelsFor(level, kPortable, kWide, kWideEight);
}

const RowKernels& RowKernelsInUse() { return RowKernelsOf(simd::LevelInUse()); }

}  // namespace core
