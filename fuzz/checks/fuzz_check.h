#pragma once

#include <string_view>

namespace fuzz {

// Stops the run when an invariant does not hold. The abort is what libFuzzer
// reports as a finding; it keeps the input that led to it.
[[noreturn]] void Fail(std::string_view what);

inline void Check(bool holds, std::string_view what) {
  if (!holds) Fail(what);
}

}  // namespace fuzz
