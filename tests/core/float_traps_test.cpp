// The core tests run with floating-point traps on: a fault that Real6 would
// hide when storing stops the test instead.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <csignal>
#include <limits>
#include <thread>

#include "core/numeric.h"
#include "support/float_traps.h"

namespace {

#ifdef __SANITIZE_ADDRESS__
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// SIGFPE; under AddressSanitizer, which catches the signal, its report of an
// FPE and exit status 1.
bool StoppedByTrap(int status) {
  if (kSanitized) return WIFEXITED(status) && WEXITSTATUS(status) == 1;
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGFPE;
}
constexpr const char* kTrapReport = kSanitized ? "FPE" : "";

// Kept from the optimiser so that the operations happen when called.
volatile long double zero = 0.0L;
volatile long double infinity = std::numeric_limits<long double>::infinity();

// Kept from the sanitizer too, which would report the division before the
// trap could.
__attribute__((no_sanitize("float-divide-by-zero"))) long double Divide(long double a,
                                                                        long double b) {
  return a / b;
}

TEST(FloatingPointTrapsTest, ADivisionByZeroStopsTheTest) {
  EXPECT_EXIT(core::Real6(Divide(1.0L, zero)), StoppedByTrap, kTrapReport);
}

TEST(FloatingPointTrapsTest, AnInvalidOperationStopsTheTest) {
  EXPECT_EXIT(core::Real6(infinity - infinity), StoppedByTrap, kTrapReport);
}

// The engine computes on threads of its own; they start with the traps of
// the thread that made them.
TEST(FloatingPointTrapsTest, AThreadStartedUnderTrapsTrapsToo) {
  EXPECT_EXIT(std::thread([] { core::Real6(Divide(1.0L, zero)); }).join(), StoppedByTrap,
              kTrapReport);
}

TEST(FloatingPointTrapsTest, WithoutTrapsRealSixHidesTheFault) {
  const test_support::NoFloatingPointTraps off;
  EXPECT_EQ(core::Real6(infinity - infinity).value(), 0.0);
  EXPECT_EQ(core::Real6(Divide(1.0L, zero)).value(), core::Real6::kLargest);
}

}  // namespace
