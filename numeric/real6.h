#pragma once

#include <array>
#include <cstdint>

#include "numeric/extended.h"

namespace numeric {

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
  double value_ = 0.0;
};

}  // namespace numeric
