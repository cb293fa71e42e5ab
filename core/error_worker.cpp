#include "core/error_worker.h"

#include <emmintrin.h>

namespace core {

namespace {

// About a hundred microseconds of spinning: longer than the gap between two
// iterations of a small set, short beside an iteration of a large one.
constexpr int kSpins = 4096;

// Waits until value differs from old.
void AwaitChange(const std::atomic<std::uint32_t>& value, std::uint32_t old) {
  for (int spin = 0; spin < kSpins; ++spin) {
    if (value.load(std::memory_order_acquire) != old) return;
    _mm_pause();
  }
  value.wait(old, std::memory_order_acquire);
}

// Waits until value is wanted.
void AwaitValue(const std::atomic<std::uint32_t>& value, std::uint32_t wanted) {
  for (std::uint32_t now; (now = value.load(std::memory_order_acquire)) != wanted;)
    AwaitChange(value, now);
}

}  // namespace

ErrorWorker::ErrorWorker(const CompositionTable& table, const PlanePositions& plane, int lastSlot,
                         Extended c)
    : table_(table), lastSlot_(lastSlot), c_(c), snapshot_(plane), thread_([this] { Work(); }) {}

ErrorWorker::~ErrorWorker() {
  stopping_.store(true, std::memory_order_relaxed);
  requested_.fetch_add(1, std::memory_order_release);
  requested_.notify_one();
  thread_.join();
}

void ErrorWorker::Start(const PlanePositions& plane) {
  snapshot_ = plane;
  requested_.fetch_add(1, std::memory_order_release);
  requested_.notify_one();
}

Real6 ErrorWorker::Result() {
  const std::uint32_t request = requested_.load(std::memory_order_relaxed);
  std::uint32_t unclaimed = request - 1;
  if (claimed_.compare_exchange_strong(unclaimed, request, std::memory_order_relaxed))
    return Error();
  AwaitValue(answered_, request);
  return result_;
}

void ErrorWorker::Work() {
  std::uint32_t seen = 0;
  for (;;) {
    AwaitChange(requested_, seen);
    seen = requested_.load(std::memory_order_acquire);
    if (stopping_.load(std::memory_order_relaxed)) return;
    std::uint32_t unclaimed = seen - 1;
    if (!claimed_.compare_exchange_strong(unclaimed, seen, std::memory_order_relaxed)) continue;
    result_ = Error();
    answered_.store(seen, std::memory_order_release);
    answered_.notify_one();
  }
}

}  // namespace core
