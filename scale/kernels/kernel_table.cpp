#include "scale/kernels/kernel_table.h"

namespace scale {

const LevelKernels& KernelsOf(simd::Level level) {
  static constexpr LevelKernels kEightLanes{TileSumsWideEight, TargetRowWideEight,
                                            PlacingSumsWideEight};
  static constexpr LevelKernels kFourLanes{TileSumsWide, TargetRowWide, PlacingSumsWide};
  static constexpr LevelKernels kPortable{TileSumsPortable, TargetRowPortable, PlacingSumsPortable};
  return simd::KernelsFor(level, kPortable, kFourLanes, kEightLanes);
}

}  // namespace scale
