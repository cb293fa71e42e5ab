#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <utility>
#include <vector>

#include "scale/compositions.h"
#include "scale/tile_sums.h"
#include "scale/worker_pool.h"
#include "simd/simd_level.h"

namespace scale {

// One sweep over all pairs of a set: the error of a layout and, per point,
// the sums of its Newton step, with the composition distances computed on the
// fly (memory grows with the points, not their pairs). The points are cut
// into blocks; each pair of blocks is one tile, and the tiles are ordered in
// rounds in which no two tiles share a block (a round-robin schedule). A tile
// runs once the tiles before it of both its blocks have run, so no two
// running tiles share a block: a tile adds to its points' sums without locks,
// and every point's sums are added up in the order of the rounds, whatever
// thread ran which tile and when. No thread waits for a whole round. Every
// block is kMaxBlock points, whatever the set and the threads: the result
// does not depend on the thread count. (Smaller blocks for smaller sets, to
// give more threads work, cost more in scheduling than they gained.)
class SammonPass {
 public:
  // Sums with the kernels of the SIMD level in use when the pass is made.
  explicit SammonPass(std::span<const Composition> compositions);

  // Layouts passed to Run hold this many entries per axis, zeros past count.
  std::size_t stride() const { return columns_.stride(); }

  void Run(const double* x, const double* y, WorkerPool& pool, PassSums& sums) const;

  // The most threads that can work at once: one per tile of a round.
  int UsefulThreads() const { return static_cast<int>(std::max<std::size_t>(1, blocks_ / 2)); }

 private:
  CompositionColumns columns_;
  std::size_t blocks_;
  simd::Level level_;
  struct Tile {
    std::size_t rows, columns;  // blocks
    int waits;                  // tiles that must run before this one
    int next[2];                // the next tile of each block, or -1
  };
  std::vector<Tile> tiles_;  // in round order
};

// The error of a finished pass: the sum over pairs of (D* - d)^2 / D*, over
// the sum of D*, both added up point by point in order.
double PassStress(const PassSums& sums, std::size_t count);

}  // namespace scale
