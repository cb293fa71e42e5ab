/*
 * Pins the start of a default random stream: its first four values and the seed after one draw.
 */
#include "numeric/random_stream.h"

#include <gtest/gtest.h>

namespace {

TEST(RandomStreamTest, FirstValuesOfTheStream) {
  numeric::RandomStream stream;
  const double expected[] = {0.5000000002328306, 0.5313799395225942, 0.3610484672244638,
                             0.7025809651240706};
  for (const double value : expected) EXPECT_NEAR(static_cast<double>(stream.Next()), value, 1e-16);
}

TEST(RandomStreamTest, ValuesAreExactFractionsOfTwoToThe32) {
  numeric::RandomStream stream;
  // Dividing a 32-bit integer by 2^32 rounds nothing, so exact equality can be asked.
  EXPECT_EQ(stream.Next(), 2147483649.0L / 4294967296.0L);  // seed 1, top bit inverted
  EXPECT_EQ(stream.seed(), 1u);
}

}  // namespace
