#pragma once

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>

namespace core {

// The fast mapping sums work in double precision and keep only results whose
// Real6 rounding they can prove equal to that of the extended computation.
// That proof assumes every double operation is rounded to double, to nearest.
static_assert(FLT_EVAL_METHOD == 0, "double arithmetic must be evaluated in double");

// Rounds to Real6 a value known only approximately: approx lies within bound
// of it. Succeeds when no Real6 rounding boundary (a midpoint between two
// neighbouring Real6 values) lies within bound of approx, so that every value
// there, the true one included, has the same rounding, which is stored in
// rounded. Fails for magnitudes outside [2^-120, 2^120), where the underflow
// and overflow rules of Real6 would need a closer look.
inline bool RoundSurely(double approx, double bound, double& rounded) {
  constexpr std::uint64_t kMagnitude = 0x7fffffffffffffffu;
  constexpr std::uint64_t kExponent = 0x7ff0000000000000u;
  constexpr std::uint64_t kLow = std::uint64_t{1023 - 120} << 52;
  constexpr std::uint64_t kHigh = std::uint64_t{1023 + 120} << 52;
  constexpr std::uint64_t kDropped = 0x1fff;  // the 13 fraction bits a Real6 does not hold
  constexpr std::uint64_t kHalf = 0x1000;     // a midpoint, in units of the last place
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(approx);
  const std::uint64_t magnitude = bits & kMagnitude;
  if (magnitude - kLow >= kHigh - kLow) return false;
  // In units of approx's last place: the nearest midpoint inside its binade is
  // |dropped - half| away; those of the binades around it at least 2048.
  const auto dropped = static_cast<std::int64_t>(magnitude & kDropped);
  constexpr auto kHalfUnits = static_cast<std::int64_t>(kHalf);
  const auto distance = static_cast<double>(std::min<std::int64_t>(
      dropped > kHalfUnits ? dropped - kHalfUnits : kHalfUnits - dropped, 2048));
  const double unit = std::bit_cast<double>((magnitude & kExponent) - (std::uint64_t{52} << 52));
  if (!(bound < distance * unit)) return false;
  rounded = std::bit_cast<double>((bits + kHalf) & ~kDropped);
  return true;
}

}  // namespace core
