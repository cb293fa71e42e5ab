#pragma once

#include "core/numeric.h"

namespace core {

// The summands of the mapping error and of its first and second derivatives
// for one pair of slots, in extended precision and in the operand order of
// their formulas. dStar and d are the pair's composition and map distance;
// offset is a[p] - a[k] along the axis of the derivative.

inline Extended ErrorTerm(Extended dStar, Extended d) {
  const Extended mismatch = dStar - d;
  return mismatch * mismatch / dStar;
}

inline Extended GradientTerm(Extended dStar, Extended d, Extended offset) {
  return (dStar - d) * offset / (d * dStar);
}

inline Extended CurvatureTerm(Extended dStar, Extended d, Extended offset) {
  return (1.0L / (dStar * d)) * ((dStar - d) - offset * offset * (1.0L + (dStar - d) / d) / d);
}

}  // namespace core
