#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

#include "core/mapping_sums.h"
#include "core/numeric.h"

namespace core {

// The mapping error of a copy of the plane, computed on a thread of its own so
// that a run can move its slots meanwhile: the error of an iteration depends
// on the layout it starts from, and the moves do not depend on the error. The
// thread lives as long as the worker; nothing is allocated per iteration.
class ErrorWorker {
 public:
  // MappingError of slots 0 to lastSlot, scaled by c.
  ErrorWorker(const CompositionTable& table, const PlanePositions& plane, int lastSlot, Extended c);
  ~ErrorWorker();
  ErrorWorker(const ErrorWorker&) = delete;
  ErrorWorker& operator=(const ErrorWorker&) = delete;

  // Starts on a copy of plane; Result waits for it.
  void Start(const PlanePositions& plane);
  Real6 Result();

 private:
  void Work();

  const CompositionTable& table_;
  const int lastSlot_;
  const Extended c_;
  PlanePositions snapshot_;
  Real6 result_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool pending_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace core
