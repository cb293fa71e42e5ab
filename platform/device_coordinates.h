#pragma once

#include <cstdint>

namespace platform {

// Layout to device coordinates as both programs place their points:
// origin + round(scale * value), halves to even. The old platform summed in
// 32 bits and drew in 16, which put far-away points at random places; here
// the rounded product is held within twice kCoordinateLimit (a NaN counts as
// far away) and the sum within kCoordinateLimit, so adding a shape's size to
// it cannot overflow, and a shape with a corner outside -32768..32767 is left
// out of the picture.
inline constexpr int kCoordinateLimit = 1 << 30;

std::int64_t ScaledRound(int scale, long double value);
int HeldCoordinate(std::int64_t coordinate);

bool FitsDrawingRange(int left, int top, int right, int bottom);

}  // namespace platform
