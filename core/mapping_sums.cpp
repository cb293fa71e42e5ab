#include "core/mapping_sums.h"

#include <cmath>

#include "core/distances.h"
#include "core/mapping_terms.h"
#include "core/sure_rounding.h"

namespace core {

// Error bounds. u = 2^-53 is the unit roundoff of double, w = 2^-64 that of
// extended; inputs (positions, distances, running sums) are exact. A result
// reached through n roundings of products, quotients and sums of like signs
// is within about n u of the exact value in double and n w in extended, so
// the two differ by at most about n (u + w) of it. Each bound below is that
// first-order figure taken four times over, which also covers the neglected
// higher orders and the rounding of the bound's own evaluation.

namespace {

// dx, dy, both squares and their sum: four roundings.
constexpr double kSquareBound = 0x1p-49;
// One correctly rounded root of an exact value.
constexpr double kRootBound = 0x1p-51;
// (dStar - d), the offset, their product, (d dStar) and the quotient: five
// (20 u would do). The error term's (dStar - d), its square and the quotient:
// four.
constexpr double kTermBound = 0x1p-48;
// 4u, for the curvature's bound and for one more rounding of a sum.
constexpr double kFourUnits = 0x1p-51;

double MapDistanceOf(double xi, double yi, double xj, double yj) {
  const double dx = xi - xj;
  const double dy = yi - yj;
  const double squared = dx * dx + dy * dy;  // coincident points (0) go the extended way
  double squaredReal6;
  double distance;
  if (RoundSurely(squared, squared * kSquareBound, squaredReal6)) {
    const double root = std::sqrt(squaredReal6);
    if (RoundSurely(root, root * kRootBound, distance)) return distance;
  }
  return MapDistanceFromOffsets(static_cast<Extended>(xi) - xj, static_cast<Extended>(yi) - yj)
      .value();
}

// sum := Real6 of sum + term, when term is within termBound of the extended
// summand and that settles the rounding; false leaves sum as it was.
bool AddSurely(double& sum, double term, double termBound) {
  const double total = sum + term;
  return RoundSurely(total, termBound + std::fabs(total) * kFourUnits, sum);
}

void AddExactly(double& sum, Extended term) {
  sum = Real6(static_cast<Extended>(sum) + term).value();
}

}  // namespace

Plane::Plane(const DataSet& data, int count) : count(count), x{}, y{} {
  for (int slot = 0; slot < count; ++slot) {
    x[slot] = data.slots[slot].x.value();
    y[slot] = data.slots[slot].y.value();
  }
}

CompositionTable::CompositionTable(const DataSet& data, int count)
    : count_(count), distances_(static_cast<std::size_t>(count) * count) {
  for (int i = 0; i < count; ++i)
    for (int j = 0; j < i; ++j) {
      const double distance = CompositionDistance(data, i, j).value();  // symmetric
      distances_[static_cast<std::size_t>(i) * count + j] = distance;
      distances_[static_cast<std::size_t>(j) * count + i] = distance;
    }
}

DerivativeSums SumDerivativeTerms(const Plane& plane, const double* compositionRow, int p,
                                  Axis axis) {
  const double* along = axis == Axis::X ? plane.x.data() : plane.y.data();
  const double xp = plane.x[p];
  const double yp = plane.y[p];
  const double ap = along[p];
  double gradient = 0.0;
  double curvature = 0.0;
  for (int k = 0; k < plane.count; ++k) {
    if (k == p) continue;
    const double dStar = compositionRow[k];
    const double d = MapDistanceOf(xp, yp, plane.x[k], plane.y[k]);
    const double offset = ap - along[k];
    const double mismatch = dStar - d;
    const double product = d * dStar;

    const double g = mismatch * offset / product;
    if (!AddSurely(gradient, g, std::fabs(g) * kTermBound))
      AddExactly(gradient, GradientTerm(dStar, d, static_cast<Extended>(ap) - along[k]));

    // 1 + mismatch / d cancels when dStar is small beside d, and so may the
    // bracket; the bound therefore follows absolute errors through each step:
    // u (|mismatch| + 8 |q| + 2 offset^2 / d + |bracket|) / (d dStar) + 3 u |c|,
    // with offset^2 / d written as offset^2 dStar / (d dStar).
    const double inverse = 1.0 / product;
    const double offsetSquared = offset * offset;
    const double q = offsetSquared * (1.0 + mismatch / d) / d;
    const double bracket = mismatch - q;
    const double c = inverse * bracket;
    const double cBound =
        kFourUnits * (inverse * (std::fabs(mismatch) + 8.0 * std::fabs(q) +
                                 2.0 * (offsetSquared * dStar * inverse) + std::fabs(bracket)) +
                      3.0 * std::fabs(c));
    if (!AddSurely(curvature, c, cBound))
      AddExactly(curvature, CurvatureTerm(dStar, d, static_cast<Extended>(ap) - along[k]));
  }
  return {gradient, curvature};
}

Real6 SumErrorTerms(const Plane& plane, const CompositionTable& table, int lastSlot) {
  double sum = 0.0;
  for (int i = 0; i <= lastSlot; ++i) {
    const double* row = table.Row(i);
    const double xi = plane.x[i];
    const double yi = plane.y[i];
    for (int j = 0; j < i; ++j) {
      const double dStar = row[j];
      const double d = MapDistanceOf(xi, yi, plane.x[j], plane.y[j]);
      const double mismatch = dStar - d;
      const double e = mismatch * mismatch / dStar;
      if (!AddSurely(sum, e, e * kTermBound)) AddExactly(sum, ErrorTerm(dStar, d));
    }
  }
  return sum;
}

}  // namespace core
