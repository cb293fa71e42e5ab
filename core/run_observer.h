#pragma once

#include <cstdint>

namespace core {

// What a mapping run tells its caller while it runs: the only feedback inside a
// run. The engine depends on nothing the observer does.
class RunObserver {
 public:
  virtual ~RunObserver() = default;

  // After iterationCount has been advanced, before any slot of that iteration moves.
  virtual void OnIteration(std::int16_t iterationCount) = 0;
};

}  // namespace core
