#pragma once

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
// and overflow rules of Real6 would need a closer look. The row kernels
// (lane_kernels.h) apply this test lane by lane.
inline bool RoundSurely(double approx, double bound, double& rounded) {
  constexpr std::uint64_t kMagnitude = 0x7fffffffffffffffu;
  constexpr std::uint64_t kExponent = 0x7ff0000000000000u;
  constexpr std::uint64_t kLow = std::uint64_t{1023 - 120} << 52;
  constexpr std::uint64_t kHigh = std::uint64_t{1023 + 120} << 52;
  constexpr std::uint64_t kDropped = 0x1fff;  // the 13 fraction bits a Real6 does not hold
  constexpr std::uint64_t kHalf = 0x1000;     // half a Real6 unit, in double units
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(approx);
  const std::uint64_t magnitude = bits & kMagnitude;
  if (magnitude - kLow >= kHigh - kLow) return false;
  // The nearest Real6 value, and half a Real6 unit of approx's binade: the
  // midpoint beyond approx lies half - |approx - nearest| away, and so does
  // the one behind it, except where nearest is a power of two and approx lies
  // above it: the midpoint below lies at least half / 2 away. The bound has to
  // fall short of both. The difference is exact, and the rounding of the sum
  // cannot carry it below half.
  const double nearest = std::bit_cast<double>((bits + kHalf) & ~kDropped);
  const double half = std::bit_cast<double>((magnitude & kExponent) - (std::uint64_t{40} << 52));
  if (!(std::fabs(approx - nearest) + bound < half && bound < 0.5 * half)) return false;
  rounded = nearest;
  return true;
}

}  // namespace core
