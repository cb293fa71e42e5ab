#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <stdexcept>

namespace scale {

// A run that was asked to stop before it ended: it gives no result, and
// what it would have given is never partly there.
class Stopped : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// How a placing of many points is followed and stopped. placed is called on
// one thread at a time: with 0 as the placing starts, then from any of the
// placing threads about twenty times a second at most, and once more at the
// end with every point. Once stop is
// set, the placing ends (Stopped) without starting another point. Neither
// changes a placement.
struct PlacingWatch {
  std::function<void(std::size_t placed)> placed = {};
  const std::atomic<bool>* stop = nullptr;
};

}  // namespace scale
