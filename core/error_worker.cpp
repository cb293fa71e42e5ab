#include "core/error_worker.h"

#include <emmintrin.h>

#include <chrono>

namespace core {

namespace {

// About a hundred microseconds of spinning: longer than the gap between two
// iterations of a small set, short beside an iteration of a large one.
constexpr int kSpins = 4096;
// A request that comes later than this after the last answer is awaited
// asleep from the start: measured on bench/mapping_bench, where requests come
// about 200 us apart (128 slots) spinning first keeps the run shorter, and
// where they come 400 us apart or more (from about 180 slots) sleeping at
// once does, and saves the processor time spinning would take.
constexpr std::chrono::microseconds kSpinSpan{300};

// Waits until value differs from old, spinning first where spin is set.
void AwaitChange(const std::atomic<std::uint32_t>& value, std::uint32_t old, bool spin = true) {
  for (int n = 0; spin && n < kSpins; ++n) {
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
  // Requests come about as far apart as the last two did: where that is long
  // enough, the worker sleeps at once, leaving the processor time to the rest
  // of the machine (and, on a shared core, to the moves).
  bool spin = true;
  for (;;) {
    const auto waited = std::chrono::steady_clock::now();
    AwaitChange(requested_, seen, spin);
    spin = std::chrono::steady_clock::now() - waited < kSpinSpan;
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
