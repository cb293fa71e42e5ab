// The main of test programs that run every test with floating-point traps on
// (support/float_traps.h): a NaN or a division by zero anywhere in the code
// under test stops the program at the operation that made it.

#include <gtest/gtest.h>

#include "support/float_traps.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  const test_support::FloatingPointTraps traps;
  return RUN_ALL_TESTS();
}
