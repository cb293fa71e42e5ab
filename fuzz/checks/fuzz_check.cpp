#include "checks/fuzz_check.h"

#include <cstdio>
#include <cstdlib>

namespace fuzz {

void Fail(std::string_view what) {
  std::fprintf(stderr, "invariant broken: %.*s\n", static_cast<int>(what.size()), what.data());
  std::abort();
}

}  // namespace fuzz
