/*
 * Pins the six-byte real: how a value is rounded to 40 bits, held within range and laid out as
 * file bytes. Rounding happens when a Real6 is made from an Extended; ToBytes and FromBytes then
 * carry the held value over without further change.
 */
#include "numeric/real6.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using numeric::Extended;
using numeric::Real6;

// The first byte is the exponent plus 129, the last has the sign in its top bit, and the
// mantissa's leading one is not written. -3.0 is -1.5 * 2^1, so it starts with 0x82 and ends with
// 0x40 for the half plus 0x80 for the sign, 0xc0.
TEST(Real6Test, FileBytesOfKnownValues) {
  const struct {
    Extended value;
    Real6::Bytes bytes;
  } cases[] = {
      {1.0L, {0x81, 0, 0, 0, 0, 0}},
      {-1.0L, {0x81, 0, 0, 0, 0, 0x80}},
      {0.125L, {0x7e, 0, 0, 0, 0, 0}},
      {0.0L, {0, 0, 0, 0, 0, 0}},
      {0.5L, {0x80, 0, 0, 0, 0, 0}},
      {1.5L, {0x81, 0, 0, 0, 0, 0x40}},
      {-3.0L, {0x82, 0, 0, 0, 0, 0xc0}},
      {0x1p-128L, {0x01, 0, 0, 0, 0, 0}},
      {Real6::kLargest, {0xff, 0xff, 0xff, 0xff, 0xff, 0x7f}},
      {1.0L + 0x1p-39L, {0x81, 0x01, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    const Real6 r(c.value);
    EXPECT_EQ(r.ToBytes(), c.bytes) << static_cast<double>(c.value);
    EXPECT_EQ(Real6::FromBytes(c.bytes).value(), r.value());
  }
}

TEST(Real6Test, RoundsToFortyBitsWithHalvesAwayFromZero) {
  const Extended ulp = 0x1p-39L;  // of values in [1, 2)
  const struct {
    Extended in;
    Extended out;
  } cases[] = {
      {1.0L + ulp / 2, 1.0L + ulp},            // exact half goes up
      {-(1.0L + ulp / 2), -(1.0L + ulp)},      // and away from zero when negative
      {1.0L + ulp / 2 - 0x1p-63L, 1.0L},       // just below half goes down
      {1.0L + ulp + ulp / 2, 1.0L + 2 * ulp},  // no ties-to-even
      {2.0L - ulp / 2, 2.0L},                  // carry into the exponent
      {0x1p-129L, 0.0L},                       // below the smallest
      {0x1p-128L - 0x1p-170L, 0.0L},           // judged before rounding
      {0x1p-128L, 0x1p-128L},
      {0x1p127L, Real6::kLargest},  // beyond the largest
      {-0x1p200L, -Real6::kLargest},
      {Real6::kLargest + 0x1p86L, Real6::kLargest},  // rounds past the largest
  };
  for (const auto& c : cases) EXPECT_EQ(Real6::Round(c.in), static_cast<double>(c.out));
}

TEST(Real6Test, NeverHoldsNanOrInfinity) {
  EXPECT_EQ(Real6(std::numeric_limits<Extended>::quiet_NaN()).value(), 0.0);
  EXPECT_EQ(Real6(std::numeric_limits<Extended>::infinity()).value(), Real6::kLargest);
  EXPECT_EQ(Real6(-std::numeric_limits<Extended>::infinity()).value(), -Real6::kLargest);
}

TEST(Real6Test, ByteRoundTripOfAllExponentsAndMantissaEdges) {
  // Exponent byte 0 is left out: it reads as zero, so the other bytes would not come back.
  for (int e = 1; e <= 255; ++e)
    for (const std::uint8_t top : {0x00, 0x7f, 0x80, 0xff}) {
      const Real6::Bytes bytes{static_cast<std::uint8_t>(e), 0xff, 0x00, 0x5a, 0xa5, top};
      EXPECT_EQ(Real6::FromBytes(bytes).ToBytes(), bytes);
    }
}

TEST(Real6Test, ZeroExponentByteReadsAsZero) {
  EXPECT_EQ(Real6::FromBytes({0, 0xff, 0xff, 0xff, 0xff, 0xff}).value(), 0.0);
}

}  // namespace
