#include "numeric/real6.h"

#include <cmath>
#include <cstring>

namespace numeric {

namespace {

// The x87 extended layout: a 64-bit significand with an explicit integer bit,
// then 15 exponent bits and the sign.
struct ExtendedBits {
  std::uint64_t significand;
  std::uint16_t signAndExponent;
};

constexpr int kExtendedBias = 16383;
constexpr int kDoubleBias = 1023;
constexpr int kDroppedBits = 64 - 40;
constexpr std::uint64_t kHalfDropped = std::uint64_t{1} << (kDroppedBits - 1);
constexpr std::uint64_t kKeptBits = ~((std::uint64_t{1} << kDroppedBits) - 1);

}  // namespace

double Real6::Round(Extended v) {
  ExtendedBits bits{};
  static_assert(sizeof(Extended) >= 10);
  std::memcpy(&bits, &v, 10);
  const int biased = bits.signAndExponent & 0x7fff;
  const bool negative = (bits.signAndExponent & 0x8000) != 0;
  // The common case, a normal value well inside the range: the double's bits
  // are built directly. A carry out of the top bit leaves a zero fraction and
  // lifts the exponent by one.
  if (biased >= kExtendedBias - 128 && biased <= kExtendedBias + 125 &&
      (bits.significand >> 63) != 0) {
    const std::uint64_t rounded = bits.significand + kHalfDropped;  // halves away from zero
    const int carry = rounded < bits.significand ? 1 : 0;
    const std::uint64_t pattern =
        (std::uint64_t{negative} << 63) |
        (static_cast<std::uint64_t>(biased - kExtendedBias + carry + kDoubleBias) << 52) |
        (((rounded & kKeptBits) << 1) >> 12);
    double value;
    std::memcpy(&value, &pattern, sizeof value);
    return value;
  }
  const int exponent = biased - kExtendedBias;
  if (biased == 0x7fff) {  // infinity or NaN
    if (bits.significand << 1 != 0) return 0.0;
    return negative ? -kLargest : kLargest;
  }
  if (exponent < -128 || bits.significand == 0) return 0.0;  // below 2^-128, or zero
  // Add half of the dropped part, then drop it: halves go away from zero.
  std::uint64_t significand = bits.significand + kHalfDropped;
  int scale = exponent - 63;
  if (significand < bits.significand) {  // carried out of the top bit
    significand = std::uint64_t{1} << 63;
    ++scale;
  }
  significand &= kKeptBits;
  if (scale + 63 > 126) return negative ? -kLargest : kLargest;
  const double magnitude = std::ldexp(static_cast<double>(significand), scale);
  return negative ? -magnitude : magnitude;
}

Real6::Bytes Real6::ToBytes() const {
  Bytes bytes{};
  if (value_ == 0.0) return bytes;
  int exponent = 0;
  const double fraction = std::frexp(std::fabs(value_), &exponent);  // [0.5, 1)
  const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction * 2.0 - 1.0, 39));
  bytes[0] = static_cast<std::uint8_t>(exponent + 128);
  for (int i = 0; i < 5; ++i) bytes[1 + i] = static_cast<std::uint8_t>(mantissa >> (8 * i));
  if (value_ < 0) bytes[5] |= 0x80;
  return bytes;
}

Real6 Real6::FromBytes(const Bytes& bytes) {
  if (bytes[0] == 0) return Real6();
  std::uint64_t mantissa = 0;
  for (int i = 0; i < 5; ++i) mantissa |= std::uint64_t{bytes[1 + i]} << (8 * i);
  mantissa &= (std::uint64_t{1} << 39) - 1;
  const double magnitude =
      std::ldexp(1.0 + std::ldexp(static_cast<double>(mantissa), -39), bytes[0] - 129);
  return Real6((bytes[5] & 0x80) ? -magnitude : magnitude);
}

}  // namespace numeric
