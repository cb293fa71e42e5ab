#pragma once

#include <cstddef>

#include "scale/tile_sums.h"

namespace scale {

// Adds the pairs of one tile to the sums: rows of block rowStart, columns of
// block columnStart, each `block` points wide. An off-diagonal tile adds each
// pair to both points; a diagonal tile (rowStart == columnStart) adds every
// ordered pair to its row. Within a tile each point's terms are added in a
// fixed order, and the tile adds one partial sum per point and quantity.
using TileKernel = void (*)(const PassInput& input, std::size_t rowStart, std::size_t columnStart,
                            std::size_t block, PassSums& sums);

// The portable kernel: scalar formulas, each row's terms added pair after
// pair, computed two pairs at a time in SSE2 registers.
void TileSumsPortable(const PassInput& input, std::size_t rowStart, std::size_t columnStart,
                      std::size_t block, PassSums& sums);
// Four pairs at a time (AVX2 with FMA), each lane's terms added in a chain of
// its own.
void TileSumsWide(const PassInput& input, std::size_t rowStart, std::size_t columnStart,
                  std::size_t block, PassSums& sums);
// TileSumsWide's sums, bit for bit, eight pairs at a time in 512-bit
// registers; only where the processor has AVX-512F. Blocks are multiples of 8.
void TileSumsWideEight(const PassInput& input, std::size_t rowStart, std::size_t columnStart,
                       std::size_t block, PassSums& sums);

}  // namespace scale
