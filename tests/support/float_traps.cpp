#include "support/float_traps.h"

#include <cfenv>

namespace test_support {

namespace {

constexpr int kTrapped = FE_INVALID | FE_DIVBYZERO;

// Sets the trapped exceptions and gives those trapped before. Flags raised
// earlier are cleared first: an x87 flag left standing would fire at the next
// instruction once unmasked.
int SetTraps(int traps) {
  std::feclearexcept(FE_ALL_EXCEPT);
  const int previous = fedisableexcept(FE_ALL_EXCEPT);
  if (traps != 0) feenableexcept(traps);
  return previous;
}

}  // namespace

FloatingPointTraps::FloatingPointTraps() : previous_(SetTraps(kTrapped)) {}
FloatingPointTraps::~FloatingPointTraps() { SetTraps(previous_); }

NoFloatingPointTraps::NoFloatingPointTraps() : previous_(SetTraps(0)) {}
NoFloatingPointTraps::~NoFloatingPointTraps() { SetTraps(previous_); }

}  // namespace test_support
