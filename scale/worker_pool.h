#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <thread>
#include <vector>

namespace scale {

// A fixed set of threads that run the tasks of one batch at a time. Tasks are
// handed out in any order, so a task must write only what no other task of
// its batch reads or writes: results then do not depend on the thread count.
// Every worker checks in at the end of every batch, so no worker still looks
// at a batch when the next one is set up. Idle workers spin briefly before
// they sleep, so that short batches in quick succession (the rounds of one
// pass) do not pay for a wake-up each.
class WorkerPool {
 public:
  // threads: the threads that work, the caller's included; at least 1.
  explicit WorkerPool(int threads);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  int threads() const { return static_cast<int>(workers_.size()) + 1; }

  // Runs task(0) ... task(count - 1) and returns when all have ended.
  void Run(std::size_t count, const std::function<void(std::size_t)>& task);

 private:
  void Work();
  void TakeTasks();

  std::vector<std::thread> workers_;
  const std::function<void(std::size_t)>* task_ = nullptr;
  std::size_t count_ = 0;
  std::atomic<std::size_t> next_{0};
  std::atomic<int> finished_{0};  // workers done with the current batch
  std::atomic<unsigned> generation_{0};
  std::atomic<bool> stopping_{false};
};

// The threads to use when none are asked for: every processor the system has.
int AllThreads();

}  // namespace scale
