/*
 * Seeks a lower mapping error by moving one coordinate at a time against its first derivative,
 * scaled by the size of its second. One loop forms both kinds of sum from a per-pair term, and the
 * step turns the two results into a new coordinate or leaves the old one. The passes write
 * straight into the layout, so the distance table and distanceSum must already be filled for the
 * same active slots.
 */
#include "helix/helix_derivatives.h"

#include <algorithm>
#include <cmath>

#include "helix/helix_geometry.h"

namespace helix {

namespace {

Extended PlaneCoordinate(const PlanePoint& point, bool alongX) {
  return alongX ? point.x : point.y;
}

// The sum of one derivative's terms and its final factor. `term` gets D, d and
// the coordinate difference of p and j; d is never 0 there.
template <typename Term>
std::optional<Extended> Derivative(const HelixModel& model, int p, int lastActive, bool alongX,
                                   Term term) {
  if (model.distanceSum == 0) return std::nullopt;
  const Extended own = PlaneCoordinate(model.position[p], alongX);
  Extended sum = 0;
  for (int j = 0; j <= lastActive; ++j) {
    if (j == p) continue;
    const Extended D = model.distance[p][j];
    // Tested before d, so that a pair with no input distance is skipped even when its points
    // coincide, instead of making the whole derivative undefined.
    if (D == 0) continue;
    const Extended d = PlaneDistance(model, p, j);
    if (d == 0) return std::nullopt;
    sum += term(D, d, own - PlaneCoordinate(model.position[j], alongX));
  }
  const Extended result = (sum * -2.0L) / model.distanceSum;
  if (!std::isfinite(result)) return std::nullopt;
  return result;
}

std::optional<Extended> FirstDerivative(const HelixModel& model, int p, int lastActive,
                                        bool alongX) {
  // With D = 0.5, d = 1 and diff = 1 the term is -1. The factor -2 turns it positive, so the step
  // lowers p's coordinate and draws it towards j.
  return Derivative(model, p, lastActive, alongX, [](Extended D, Extended d, Extended diff) {
    return ((D - d) * diff) / (d * D);
  });
}

std::optional<Extended> SecondDerivative(const HelixModel& model, int p, int lastActive,
                                         bool alongX) {
  // For the same pair the term is 2 * (-0.5 - 0.5) = -2. The derivatives are then 2 and 4 over
  // distanceSum, which cancels: a learning factor of 1 moves p by 0.5, exactly to the distance D.
  return Derivative(model, p, lastActive, alongX, [](Extended D, Extended d, Extended diff) {
    return (1.0L / (d * D)) * ((D - d) - ((diff * diff) * ((D - d) / d + 1.0L)) / d);
  });
}

// One coordinate's step, applied in place when it is defined.
void Step(Extended& coordinate, Extended learningFactor, std::optional<Extended> first,
          std::optional<Extended> second) {
  if (const auto stepped = SteppedCoordinate(coordinate, learningFactor, first, second)) {
    coordinate = *stepped;
  }
}

}  // namespace

std::optional<Extended> FirstDerivativeX(const HelixModel& model, int p, int lastActive) {
  return FirstDerivative(model, p, lastActive, true);
}

std::optional<Extended> FirstDerivativeY(const HelixModel& model, int p, int lastActive) {
  return FirstDerivative(model, p, lastActive, false);
}

std::optional<Extended> SecondDerivativeX(const HelixModel& model, int p, int lastActive) {
  return SecondDerivative(model, p, lastActive, true);
}

std::optional<Extended> SecondDerivativeY(const HelixModel& model, int p, int lastActive) {
  return SecondDerivative(model, p, lastActive, false);
}

std::optional<Extended> SteppedCoordinate(Extended coordinate, Extended learningFactor,
                                          std::optional<Extended> first,
                                          std::optional<Extended> second) {
  if (!first || !second || *second == 0) return std::nullopt;
  // The absolute value keeps the move opposite to the first derivative where the second is
  // negative; dividing by the signed value would climb there.
  const Extended result = coordinate - (learningFactor * *first) / std::fabs(*second);
  // Written as a negated <= so that a NaN, for which every comparison is false, is refused too.
  if (!(std::fabs(result) <= kCoordinateLimit)) return std::nullopt;
  return result;
}

void IteratePoints(HelixModel& model, const MappingSettings& settings, int first, int last) {
  const int lastActive = LastActive(settings);
  // With a point left out, a last of 50 becomes 49 and slot 50 is not moved; the cap keeps p
  // inside the position table.
  const int lastMoving = std::min(last - (LeavesPointOut(settings) ? 1 : 0), kLastSlot);
  for (int pass = 0; pass <= settings.iterations; ++pass) {
    for (int p = std::max(first, 0); p <= lastMoving; ++p) {
      PlanePoint& point = model.position[p];
      // Both derivatives are evaluated before Step writes the coordinate, so they describe the
      // same layout.
      Step(point.y, settings.learningFactor, FirstDerivativeY(model, p, lastActive),
           SecondDerivativeY(model, p, lastActive));
      Step(point.x, settings.learningFactor, FirstDerivativeX(model, p, lastActive),
           SecondDerivativeX(model, p, lastActive));
    }
  }
}

}  // namespace helix
