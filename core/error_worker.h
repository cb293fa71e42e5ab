#pragma once

#include <atomic>
#include <cstdint>
#include <thread>

#include "core/mapping_sums.h"
#include "core/numeric.h"

namespace core {

// The mapping error of a copy of the plane, computed on a thread of its own so
// that a run can move its slots meanwhile: the error of an iteration depends
// on the layout it starts from, and the moves do not depend on the error. The
// thread lives as long as the worker; nothing is allocated per iteration.
//
// An iteration of a small set lasts only tens of microseconds, less than a
// sleeping thread may take to wake, so where requests come that close the
// worker spins a while before it sleeps; where they come far apart it sleeps
// at once. A request the worker has not taken up by the time its result is
// wanted is computed by the caller itself, so that a busy machine that does
// not run the worker in time costs no waiting. Whoever computes it, the
// result is the same.
class ErrorWorker {
 public:
  // MappingError of slots 0 to lastSlot, scaled by c.
  ErrorWorker(const CompositionTable& table, const PlanePositions& plane, int lastSlot, Extended c);
  ~ErrorWorker();
  ErrorWorker(const ErrorWorker&) = delete;
  ErrorWorker& operator=(const ErrorWorker&) = delete;

  // Starts on a copy of plane; Result waits for it, or computes it.
  void Start(const PlanePositions& plane);
  Real6 Result();

 private:
  void Work();

  const CompositionTable& table_;
  const int lastSlot_;
  const Extended c_;
  Real6 Error() const { return MappingError(snapshot_, table_, lastSlot_, c_); }

  // Requests are numbered; whoever claims a request first computes it. The
  // snapshot is read by its claimant only, the worker's result by the caller
  // after the worker's answer.
  PlanePositions snapshot_;
  Real6 result_;
  std::atomic<std::uint32_t> requested_{0};
  std::atomic<std::uint32_t> claimed_{0};
  std::atomic<std::uint32_t> answered_{0};
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

}  // namespace core
