#include "core/error_worker.h"

namespace core {

ErrorWorker::ErrorWorker(const CompositionTable& table, const PlanePositions& plane, int lastSlot,
                         Extended c)
    : table_(table), lastSlot_(lastSlot), c_(c), snapshot_(plane), thread_([this] { Work(); }) {}

ErrorWorker::~ErrorWorker() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void ErrorWorker::Start(const PlanePositions& plane) {
  {
    const std::lock_guard lock(mutex_);
    snapshot_ = plane;
    pending_ = true;
  }
  changed_.notify_all();
}

Real6 ErrorWorker::Result() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return !pending_; });
  return result_;
}

void ErrorWorker::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return pending_ || stopping_; });
    if (stopping_) return;
    // The snapshot and the result are the worker's until it clears pending_.
    lock.unlock();
    const Real6 error = MappingError(snapshot_, table_, lastSlot_, c_);
    lock.lock();
    result_ = error;
    pending_ = false;
    changed_.notify_all();
  }
}

}  // namespace core
