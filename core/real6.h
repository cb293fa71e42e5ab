#pragma once

#include <array>
#include <cstdint>
#include <cstring>

#include "core/extended.h"

namespace core {

// The program's stored real: a 40-bit significand (39 bits stored, one
// implied) and magnitudes from 2^-128 to (2 - 2^-39) * 2^126. Every Real6 value
// is exactly a double, which is how it is held.
//
// Assigning an extended value rounds it: to nearest, halves away from zero; a
// magnitude below 2^-128 (judged before rounding) becomes 0; a magnitude beyond
// the largest becomes the largest with its sign; a NaN becomes 0. So no NaN or
// infinity is ever held.
class Real6 {
 public:
  using Bytes = std::array<std::uint8_t, 6>;

  constexpr Real6() = default;
  Real6(Extended v) : value_(Round(v)) {}  // NOLINT: rounding on store is the point

  Real6& operator=(Extended v) {
    value_ = Round(v);
    return *this;
  }

  operator Extended() const { return value_; }  // NOLINT: reads widen for free
  double value() const { return value_; }

  // Little-endian file layout: byte 0 biased exponent (0 means zero),
  // bytes 1..5 the 39 mantissa bits with the sign in the top bit of byte 5.
  Bytes ToBytes() const;
  static Real6 FromBytes(const Bytes& bytes);

  static double Round(Extended v);

  static constexpr double kSmallest = 0x1p-128;
  static constexpr double kLargest = 0x1.fffffffffep126;

  friend bool operator==(Real6 a, Real6 b) { return a.value_ == b.value_; }

 private:
  // Round for what the inline part leaves: zero, below or beyond the range,
  // infinity, NaN and encodings without an integer bit.
  static double RoundOutsideRange(Extended v);

  double value_ = 0.0;
};

// Inline, because every stored result of the mapping passes through it. A
// normal value inside the range has its significand rounded (adding half of
// the dropped 24 bits sends halves away from zero) and the double's bits
// built directly; a carry out of the top bit leaves a zero fraction and lifts
// the exponent by one.
inline double Real6::Round(Extended v) {
  constexpr int kExtendedBias = 16383;
  constexpr int kDoubleBias = 1023;
  constexpr std::uint64_t kHalfDropped = std::uint64_t{1} << 23;
  constexpr std::uint64_t kKeptBits = ~((std::uint64_t{1} << 24) - 1);
  static_assert(sizeof(Extended) >= 10);
  std::uint64_t significand;
  std::uint16_t signAndExponent;
  std::memcpy(&significand, &v, 8);
  std::memcpy(&signAndExponent, reinterpret_cast<const unsigned char*>(&v) + 8, 2);
  const int biased = signAndExponent & 0x7fff;
  if (biased < kExtendedBias - 128 || biased > kExtendedBias + 126 || (significand >> 63) == 0)
    return RoundOutsideRange(v);
  const std::uint64_t rounded = significand + kHalfDropped;
  const int carry = rounded < significand ? 1 : 0;
  const int exponent = biased - kExtendedBias + carry;
  if (exponent > 126) return RoundOutsideRange(v);
  const std::uint64_t pattern = (std::uint64_t{signAndExponent & 0x8000u} << 48) |
                                (static_cast<std::uint64_t>(exponent + kDoubleBias) << 52) |
                                (((rounded & kKeptBits) << 1) >> 12);
  double value;
  std::memcpy(&value, &pattern, sizeof value);
  return value;
}

}  // namespace core
