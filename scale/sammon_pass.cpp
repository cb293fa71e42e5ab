#include "scale/sammon_pass.h"

#include <immintrin.h>
#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <queue>
#include <thread>

#include "scale/kernels/kernel_table.h"

namespace scale {

namespace {

std::size_t RoundUp(std::size_t value, std::size_t multiple) {
  return (value + multiple - 1) / multiple * multiple;
}

// The diagonal tiles first, then a round-robin over the blocks (the circle
// method): with an even number of places, every round pairs each place with
// another, and every pair of places meets in exactly one round. A place past
// the last block (for an odd count) sits its rounds out.
std::vector<std::vector<std::pair<std::size_t, std::size_t>>> Rounds(std::size_t blocks) {
  std::vector<std::vector<std::pair<std::size_t, std::size_t>>> rounds(1);
  for (std::size_t b = 0; b < blocks; ++b) rounds[0].emplace_back(b, b);
  const std::size_t places = RoundUp(blocks, 2);
  const std::size_t circle = places - 1;
  for (std::size_t r = 0; r + 1 < places; ++r) {
    std::vector<std::pair<std::size_t, std::size_t>> round;
    auto add = [&](std::size_t a, std::size_t b) {
      if (a < blocks && b < blocks) round.emplace_back(std::min(a, b), std::max(a, b));
    };
    add(circle, r);
    for (std::size_t k = 1; k < places / 2; ++k) add((r + k) % circle, (r + circle - k) % circle);
    rounds.push_back(std::move(round));
  }
  return rounds;
}

}  // namespace

SammonPass::SammonPass(std::span<const Composition> compositions)
    : columns_(compositions, RoundUp(compositions.size(), kMaxBlock)),
      blocks_(columns_.stride() / kMaxBlock),
      level_(simd::LevelInUse()) {
  const std::size_t blocks = blocks_;
  std::vector<int> last(blocks, -1);  // the latest tile of each block so far
  for (const auto& round : Rounds(blocks)) {
    for (const auto& [rows, columns] : round) {
      const int index = static_cast<int>(tiles_.size());
      tiles_.push_back({rows, columns, 0, {-1, -1}});
      for (const std::size_t b : {rows, columns}) {
        if (last[b] >= 0) {
          Tile& before = tiles_[last[b]];
          before.next[before.rows == b ? 0 : 1] = index;
          ++tiles_.back().waits;
        }
        last[b] = index;
        if (rows == columns) break;
      }
    }
  }
}

void SammonPass::Run(const double* x, const double* y, WorkerPool& pool, PassSums& sums) const {
  sums.Clear();
  const PassInput input{columns_.data(), columns_.stride(), columns_.count(), x, y};
  const TileKernel kernel = KernelsOf(level_).tile;
  const std::size_t total = tiles_.size();
  std::unique_ptr<std::atomic<int>[]> waits(new std::atomic<int>[total]);
  // Ready tiles, the earliest first, so the work runs in rounds as far as
  // the threads keep up.
  std::priority_queue<int, std::vector<int>, std::greater<int>> ready;
  for (std::size_t t = 0; t < total; ++t) {
    waits[t].store(tiles_[t].waits, std::memory_order_relaxed);
    if (tiles_[t].waits == 0) ready.push(static_cast<int>(t));
  }
  std::mutex lock;
  std::atomic<int> readyCount{static_cast<int>(ready.size())};  // looked at without the lock
  std::atomic<std::size_t> finished{0};
  auto work = [&](std::size_t) {
    unsigned idle = 0;
    for (;;) {
      int tile = -1;
      if (readyCount.load(std::memory_order_acquire) > 0) {
        std::lock_guard<std::mutex> guard(lock);
        if (!ready.empty()) {
          tile = ready.top();
          ready.pop();
          readyCount.fetch_sub(1, std::memory_order_relaxed);
        }
      }
      if (tile < 0) {
        if (finished.load(std::memory_order_acquire) == total) return;
        // On a busy machine the tile waited for may sit on a thread that
        // has no core: give it the core after a short spin.
        if (++idle % 64 == 0) {
          std::this_thread::yield();
        } else {
          _mm_pause();
        }
        continue;
      }
      idle = 0;
      const Tile& t = tiles_[tile];
      kernel(input, t.rows * kMaxBlock, t.columns * kMaxBlock, kMaxBlock, sums);
      for (const int next : t.next) {
        if (next >= 0 && waits[next].fetch_sub(1, std::memory_order_acq_rel) == 1) {
          std::lock_guard<std::mutex> guard(lock);
          ready.push(next);
          readyCount.fetch_add(1, std::memory_order_release);
        }
      }
      finished.fetch_add(1, std::memory_order_release);
    }
  };
  pool.Run(static_cast<std::size_t>(pool.threads()), work);
}

double PassStress(const PassSums& sums, std::size_t count) {
  double stress = 0;
  double distance = 0;
  for (std::size_t p = 0; p < count; ++p) {
    stress += sums.stress[p];
    distance += sums.distance[p];
  }
  return distance > 0 ? stress / distance : 0.0;
}

}  // namespace scale
