#pragma once

#include <optional>

#include "helix/helix_model.h"

namespace helix {

// First and second partial derivatives of the error with respect to one
// coordinate of slot p, summed over the other slots 0..lastActive in
// ascending order. A pair whose input distance is 0 adds nothing. Nothing is
// returned where the derivative is undefined or not finite: a slot that
// coincides with p on the plane, or a zero distanceSum.
std::optional<Extended> FirstDerivativeX(const HelixModel& model, int p, int lastActive);
std::optional<Extended> FirstDerivativeY(const HelixModel& model, int p, int lastActive);
std::optional<Extended> SecondDerivativeX(const HelixModel& model, int p, int lastActive);
std::optional<Extended> SecondDerivativeY(const HelixModel& model, int p, int lastActive);

// Coordinates never go beyond the range of a double, so that every distance,
// sum and error formed from them stays finite in extended precision.
inline constexpr Extended kCoordinateLimit = 0x1.fffffffffffffp1023L;

// The Newton-like step: coordinate - (learningFactor * first) / |second|.
// Nothing when the step is undefined (a derivative missing, a second
// derivative of 0) or would take the coordinate beyond kCoordinateLimit: the
// coordinate then stays where it is.
std::optional<Extended> SteppedCoordinate(Extended coordinate, Extended learningFactor,
                                          std::optional<Extended> first,
                                          std::optional<Extended> second);

// Passes 0..iterations (none when negative) over slots first..last less one
// when a point is left out, y before x, each move stored at once so that every
// later derivative sees it. The sums cover slots 0..LastActive(settings).
void IteratePoints(HelixModel& model, const MappingSettings& settings, int first, int last);

}  // namespace helix
