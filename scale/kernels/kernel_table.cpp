#include "scale/kernels/kernel_table.h"

namespace scale {

const LevelKernels& KernelsOf(simd::Level level) {
  static constexpr LevelKernels kEightLanes{TileSumsWideEight, TargetRowWideEight,
                                            PlacingSumsWideEight};
  static constexpr LevelKernels kFourLanes{TileSumsWide, TargetRowWide, PlacingSumsWide};
  static constexpr LevelKernels kPortable{TileSumsPortable, TargetRowPortable, PlacingSumsPortable};
  switch (level) {
    case simd::Level::Avx512:
      return kEightLanes;
    case simd::Level::Avx2:
      return kFourLanes;
    case simd::Level::Portable:
      break;
  }
  return kPortable;
}

}  // namespace scale
