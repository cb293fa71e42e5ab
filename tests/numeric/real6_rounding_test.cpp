// The fast rounding against a plain one written with the library's own
// functions, on edge values and on many random ones.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "numeric/real6.h"

namespace {

using numeric::Extended;
using numeric::Real6;

double PlainRound(Extended v) {
  if (std::isnan(v)) return 0.0;
  if (std::isinf(v)) return v > 0 ? Real6::kLargest : -Real6::kLargest;
  if (std::fabs(v) < 0x1p-128L) return 0.0;  // judged before rounding
  int exponent = 0;
  const Extended fraction = std::frexp(v, &exponent);              // [0.5, 1)
  const Extended mantissa = std::round(std::ldexp(fraction, 40));  // halves away from zero
  const Extended rounded = std::ldexp(mantissa, exponent - 40);
  if (std::fabs(rounded) > Real6::kLargest) return v > 0 ? Real6::kLargest : -Real6::kLargest;
  return static_cast<double>(rounded);
}

Extended FromParts(bool negative, int exponent, std::uint64_t significand) {
  Extended v = 0.0L;
  const auto signAndExponent =
      static_cast<std::uint16_t>((negative ? 0x8000 : 0) | (exponent + 16383));
  std::memcpy(&v, &significand, 8);
  std::memcpy(reinterpret_cast<unsigned char*>(&v) + 8, &signAndExponent, 2);
  return v;
}

void ExpectSameAsPlain(Extended v) {
  // Bits, so that the sign of a zero counts too.
  EXPECT_EQ(std::bit_cast<std::uint64_t>(Real6::Round(v)),
            std::bit_cast<std::uint64_t>(PlainRound(v)))
      << std::hexfloat << v;
}

TEST(Real6RoundingTest, EdgeValuesRoundAsThePlainVersionRoundsThem) {
  constexpr std::uint64_t kTop = std::uint64_t{1} << 63;
  const std::uint64_t significands[] = {
      kTop,                          // a power of two
      kTop | 0x800000,               // exactly half of the last place
      kTop | 0x7fffff,               // just below half
      kTop | 0x800001,               // just above half
      kTop | 0x1800000,              // half above an odd last place
      ~std::uint64_t{0},             // carries into the exponent
      ~std::uint64_t{0} ^ 0x800000,  // carries from just half
      0xffffffffff000000,            // the largest significand held
      kTop | 0x5555555555555555,
  };
  std::vector<Extended> values = {0.0L,
                                  -0.0L,
                                  std::numeric_limits<Extended>::infinity(),
                                  -std::numeric_limits<Extended>::infinity(),
                                  std::numeric_limits<Extended>::quiet_NaN(),
                                  std::numeric_limits<Extended>::denorm_min(),
                                  std::numeric_limits<Extended>::max(),
                                  Real6::kLargest,
                                  -Real6::kLargest,
                                  0x1p-128L,
                                  -0x1p-128L};
  for (const int exponent : {-16382, -200, -130, -129, -128, -127, -1, 0, 1, 125, 126, 127, 200})
    for (const std::uint64_t significand : significands)
      for (const bool negative : {false, true})
        values.push_back(FromParts(negative, exponent, significand));
  for (const Extended v : values) ExpectSameAsPlain(v);
}

TEST(Real6RoundingTest, RandomValuesRoundAsThePlainVersionRoundsThem) {
  std::mt19937_64 random(20240611);
  std::uniform_int_distribution<int> exponent(-140, 140);
  for (int n = 0; n < 2000000; ++n) {
    std::uint64_t significand = random() | (std::uint64_t{1} << 63);
    // One in four sits on a half or next to one, where rounding decides.
    if (n % 4 == 0) significand = (significand & ~std::uint64_t{0xffffff}) | (0x800000 + n % 3 - 1);
    ExpectSameAsPlain(FromParts(random() % 2 == 0, exponent(random), significand));
    if (HasFailure()) return;
  }
}

TEST(Real6RoundingTest, ResultsOfArithmeticRoundAsThePlainVersionRoundsThem) {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  for (int n = 0; n < 200000; ++n) {
    const Extended a = Real6(unit(random));
    const Extended b = Real6(std::ldexp(unit(random), static_cast<int>(random() % 60) - 30));
    for (const Extended v : {a + b, a - b, a * b, a / b, std::sqrt(std::fabs(a))})
      ExpectSameAsPlain(v);
    if (HasFailure()) return;
  }
}

}  // namespace
