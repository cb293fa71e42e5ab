#include "scale/worker_pool.h"

#include <immintrin.h>

namespace scale {

namespace {

// About 50 microseconds of polling before a worker goes to sleep.
constexpr int kSpins = 20000;

}  // namespace

int AllThreads() {
  const unsigned count = std::thread::hardware_concurrency();
  return count == 0 ? 1 : static_cast<int>(count);
}

WorkerPool::WorkerPool(int threads) {
  for (int k = 1; k < threads; ++k) workers_.emplace_back([this] { Work(); });
}

WorkerPool::~WorkerPool() {
  stopping_.store(true);
  generation_.fetch_add(1);
  generation_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

void WorkerPool::TakeTasks() {
  for (std::size_t k = next_.fetch_add(1); k < count_; k = next_.fetch_add(1)) (*task_)(k);
}

void WorkerPool::Work() {
  unsigned seen = 0;
  for (;;) {
    int spins = 0;
    unsigned now = generation_.load(std::memory_order_acquire);
    while (now == seen) {
      if (++spins < kSpins) {
        _mm_pause();
      } else {
        generation_.wait(seen);
      }
      now = generation_.load(std::memory_order_acquire);
    }
    seen = now;
    if (stopping_.load()) return;
    TakeTasks();
    finished_.fetch_add(1, std::memory_order_release);
  }
}

void WorkerPool::Run(std::size_t count, const std::function<void(std::size_t)>& task) {
  if (count == 0) return;
  task_ = &task;
  count_ = count;
  next_.store(0);
  finished_.store(0);
  generation_.fetch_add(1, std::memory_order_release);
  generation_.notify_all();
  TakeTasks();
  const int workers = static_cast<int>(workers_.size());
  while (finished_.load(std::memory_order_acquire) < workers) _mm_pause();
}

}  // namespace scale
