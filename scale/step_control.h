#pragma once

#include <algorithm>
#include <cmath>

namespace scale {

// The factor of the Newton step, steered by the error: a step that lowers
// the error (or keeps it) is kept and the factor grows, up to kLargest; a
// step that raises it is taken back and the factor shrinks. When it has
// shrunk below kSmallest no step lowers the error any more: the run is done.
class StepControl {
 public:
  static constexpr double kFirst = 0.2;
  static constexpr double kLargest = 0.5;
  static constexpr double kGrowth = 1.5;
  static constexpr double kShrink = 0.2;
  static constexpr double kSmallest = 1e-3;

  double factor() const { return factor_; }
  void Kept() { factor_ = std::min(factor_ * kGrowth, kLargest); }
  // False when no smaller step is left to try.
  bool TakenBack() {
    factor_ *= kShrink;
    return factor_ >= kSmallest;
  }

 private:
  double factor_ = kFirst;
};

// Coordinates beyond this are refused: a step that would reach them counts
// as raising the error, and a start that holds them is not taken. Within it
// no product of the step can overflow.
inline constexpr double kFarCoordinate = 1e30;

// The step along one axis: the slope sum over the absolute curvature sum;
// nothing where the point has no pair to push it.
inline double NewtonStep(double slope, double curvature) {
  return curvature == 0 ? 0.0 : slope / (curvature < 0 ? -curvature : curvature);
}

// A point's step (x, y) shortened to at most `longest`, keeping its direction.
// The curvature sum of a point can come close to 0 while its slope does not;
// its step then grows without bound, every step of the whole layout is taken
// back until the factor is spent, and the run stalls. Shortening such a step
// keeps it downhill.
inline void CapStep(double& x, double& y, double longest) {
  const double length = std::hypot(x, y);
  if (length > longest) {
    x *= longest / length;
    y *= longest / length;
  }
}

}  // namespace scale
