#pragma once

#include <cstdint>

#include "numeric/extended.h"

namespace numeric {

// A 32-bit linear congruential generator that starts at seed 0 and that
// nothing re-seeds, so the same actions give the same values.
class RandomStream {
 public:
  // The next value in [0, 1).
  Extended Next();
  std::uint32_t seed() const { return seed_; }

 private:
  std::uint32_t seed_ = 0;
};

}  // namespace numeric
