#pragma once

#include <cmath>

namespace core {

// The map distance's square and root and the summands of mapping_terms.h,
// estimated in double precision, each with a bound on its distance from the
// value the extended evaluation gives. Inputs are exact (Real6 values);
// operations may be reordered here, since only the bound has to hold. The row
// kernels (lane_kernels.h) do the same operations lane by lane, and are tested
// to give these bits.
//
// How the bounds are made: u = 2^-53 is the unit roundoff of double, w = 2^-64
// that of extended. A value reached through n roundings of products, quotients
// and sums of like signs lies within about n u of the exact value in double
// and n w in extended, so the two lie within about n (u + w) of each other.
// Each bound is that first-order figure taken at least twice, which leaves
// ample room for the neglected higher orders (smaller by a factor near u) and
// for the rounding of the bound's own evaluation.

struct Estimate {
  double value;
  double bound;  // |value - extended result| <= bound
};

// (xi - xj)^2 + (yi - yj)^2: four roundings, 8 u.
inline Estimate EstimateSquaredDistance(double xi, double yi, double xj, double yj) {
  const double dx = xi - xj;
  const double dy = yi - yj;
  const double squared = dx * dx + dy * dy;
  return {squared, squared * 0x1p-50};
}

// The root of an exact value: one rounding, 2 u.
inline Estimate EstimateRoot(double square) {
  const double root = std::sqrt(square);
  return {root, root * 0x1p-52};
}

// A sum of an exact value and an estimate: one more rounding, 2 u.
inline Estimate EstimateSum(double exact, const Estimate& term) {
  const double sum = exact + term.value;
  return {sum, term.bound + std::fabs(sum) * 0x1p-52};
}

// (dStar - d)^2 / dStar with the quotient as a product by 1 / dStar: five
// roundings, 16 u.
inline Estimate EstimateErrorTerm(double dStar, double inverseDStar, double d) {
  const double mismatch = dStar - d;
  const double term = mismatch * mismatch * inverseDStar;
  return {term, term * 0x1p-49};
}

// What the two derivative summands of one pair share: 1 / (d dStar) and 1 / d.
struct PairFactors {
  PairFactors(double dStar, double d)
      : mismatch(dStar - d), inverse(1.0 / (d * dStar)), inverseD(dStar * inverse) {}

  double mismatch;  // one rounding
  double inverse;   // two
  double inverseD;  // three
};

// (dStar - d) offset / (d dStar), offset = ap - ak: six roundings, 16 u.
inline Estimate EstimateGradientTerm(const PairFactors& f, double ap, double ak) {
  const double term = f.mismatch * (ap - ak) * f.inverse;
  return {term, std::fabs(term) * 0x1p-49};
}

// (1 / (dStar d)) ((dStar - d) - offset^2 (1 + (dStar - d) / d) / d).
// 1 + (dStar - d) / d cancels when dStar is small beside d, and so may the
// bracket, so this bound follows absolute errors through each step. With
// m = dStar - d, r = m / d, q = offset^2 (1 + r) / d and b = m - q it comes to
// u ((|m| + 14 |q| + 5 offset^2 / d + |b|) / (d dStar) + 3 |term|), using
// |r| <= |1 + r| + 1; with |b| <= |m| + |q| and |term| = |b| / (d dStar) that
// is at most u (5 |m| + 18 |q| + 5 offset^2 / d) / (d dStar), which the bound
// takes twice.
inline Estimate EstimateCurvatureTerm(const PairFactors& f, double ap, double ak) {
  const double offset = ap - ak;
  const double offsetSquared = offset * offset;
  const double q = offsetSquared * (1.0 + f.mismatch * f.inverseD) * f.inverseD;
  const double term = f.inverse * (f.mismatch - q);
  const double bound =
      0x1p-52 * f.inverse *
      (5.0 * std::fabs(f.mismatch) + 18.0 * std::fabs(q) + 5.0 * (offsetSquared * f.inverseD));
  return {term, bound};
}

// A derivative's sum scaled, (sum (-2)) / c, of exact values: the product is
// exact, the quotient one rounding, 2 u.
inline Estimate EstimateScaledDerivative(double sum, double c) {
  const double scaled = (sum * -2.0) / c;
  return {scaled, std::fabs(scaled) * 0x1p-52};
}

// The damped Newton step a - (lambda g) / |k| of exact values. The step
// s = (lambda g) / |k| takes two roundings, 4 u of |s|; the difference one
// more, 2 u of its own size. The bound takes both twice again, since the
// difference may cancel and leave the error of s the larger part.
inline Estimate EstimateStep(double a, double lambda, double g, double k) {
  const double step = (lambda * g) / std::fabs(k);
  const double moved = a - step;
  return {moved, std::fabs(step) * 0x1p-50 + std::fabs(moved) * 0x1p-51};
}

}  // namespace core
