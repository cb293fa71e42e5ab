#pragma once

#include "scale/kernels/placing_kernels.h"
#include "scale/kernels/tile_kernels.h"
#include "simd/simd_level.h"

namespace scale {

// The kernels of one SIMD level, for maps and for placing. Each level gives
// the same bytes for any thread count. The AVX2 (four-lane) and AVX-512
// (eight-lane) kernels give the same bits as each other; the portable ones
// add each row's terms in one chain, pair after pair, where the wide ones
// keep a chain per lane and fuse products into sums, so they differ from
// those in the last bits.
struct LevelKernels {
  TileKernel tile;
  TargetRowKernel targetRow;
  PlacingSumsKernel placingSums;
};

// The kernels of a level the processor runs.
const LevelKernels& KernelsOf(simd::Level level);

}  // namespace scale
