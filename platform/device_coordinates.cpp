/*
 * Turns scaled layout values into whole device coordinates that later integer sums can take, and
 * tells whether a shape's four edges fit in 16 bits.
 */
#include "platform/device_coordinates.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

bool Fits(int coordinate) { return coordinate >= INT16_MIN && coordinate <= INT16_MAX; }

}  // namespace

std::int64_t ScaledRound(int scale, long double value) {
  // nearbyint follows the current rounding mode, by default halves to even: 2.5 gives 2 and 3.5
  // gives 4.
  const long double product = std::nearbyint(static_cast<long double>(scale) * value);
  constexpr std::int64_t kLimit = 2 * std::int64_t{kCoordinateLimit};
  // Quiet comparisons: a NaN must not raise the invalid-operation flag.
  if (!std::isgreater(product, -kLimit)) return -kLimit;
  if (std::isgreater(product, kLimit)) return kLimit;
  // Both limits come first because casting an out-of-range floating value is undefined.
  return static_cast<std::int64_t>(product);
}

int HeldCoordinate(std::int64_t coordinate) {
  return static_cast<int>(
      std::clamp<std::int64_t>(coordinate, -kCoordinateLimit, kCoordinateLimit));
}

bool FitsDrawingRange(int left, int top, int right, int bottom) {
  return Fits(left) && Fits(top) && Fits(right) && Fits(bottom);
}

}  // namespace platform
