#include "core/mapping_sums.h"

#include "core/distances.h"
#include "core/double_terms.h"
#include "core/mapping_terms.h"
#include "core/sure_rounding.h"

namespace core {

namespace {

// The extended ways, for the few values whose estimate does not settle them;
// kept out of line so that the loops stay in double precision.

[[gnu::noinline]] double ExactMapDistance(double xi, double yi, double xj, double yj) {
  return MapDistanceFromOffsets(static_cast<Extended>(xi) - xj, static_cast<Extended>(yi) - yj)
      .value();
}

[[gnu::noinline]] double ExactSum(double sum, Extended term) {
  return Real6(static_cast<Extended>(sum) + term).value();
}

[[gnu::noinline]] double AddGradientTerm(double sum, double dStar, double d, double ap, double ak) {
  return ExactSum(sum, GradientTerm(dStar, d, static_cast<Extended>(ap) - ak));
}

[[gnu::noinline]] double AddCurvatureTerm(double sum, double dStar, double d, double ap,
                                          double ak) {
  return ExactSum(sum, CurvatureTerm(dStar, d, static_cast<Extended>(ap) - ak));
}

[[gnu::noinline]] double AddErrorTerm(double sum, double dStar, double d) {
  return ExactSum(sum, ErrorTerm(dStar, d));
}

// MapDistance of two positions, as the exact Real6 value it returns.
inline double MapDistanceOf(double xi, double yi, double xj, double yj) {
  const Estimate squared = EstimateSquaredDistance(xi, yi, xj, yj);
  double squaredReal6;  // coincident points (0) go the extended way, to the floor
  if (RoundSurely(squared.value, squared.bound, squaredReal6)) {
    const Estimate root = EstimateRoot(squaredReal6);
    double distance;
    if (RoundSurely(root.value, root.bound, distance)) return distance;
  }
  return ExactMapDistance(xi, yi, xj, yj);
}

// Whether sum := Real6 of sum + term is settled by the estimate; if not, sum
// stays as it was.
inline bool AddSurely(double& sum, const Estimate& term) {
  const Estimate total = EstimateSum(sum, term);
  return RoundSurely(total.value, total.bound, sum);
}

}  // namespace

PlanePositions::PlanePositions(const DataSet& data, int count) : count(count), x{}, y{} {
  for (int slot = 0; slot < count; ++slot) {
    x[slot] = data.slots[slot].x.value();
    y[slot] = data.slots[slot].y.value();
  }
}

CompositionTable::CompositionTable(const DataSet& data, int count)
    : count_(count),
      distances_(static_cast<std::size_t>(count) * count),
      inverses_(static_cast<std::size_t>(count) * count) {
  for (int i = 0; i < count; ++i)
    for (int j = 0; j < i; ++j) {
      const double distance = CompositionDistance(data, i, j).value();  // symmetric
      distances_[Offset(i) + j] = distances_[Offset(j) + i] = distance;
      inverses_[Offset(i) + j] = inverses_[Offset(j) + i] = 1.0 / distance;
    }
}

DerivativeSums SumDerivativeTerms(const PlanePositions& plane, const double* compositionRow, int p,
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
    const PairFactors factors(dStar, d);
    if (!AddSurely(gradient, EstimateGradientTerm(factors, ap, along[k])))
      gradient = AddGradientTerm(gradient, dStar, d, ap, along[k]);
    if (!AddSurely(curvature, EstimateCurvatureTerm(factors, ap, along[k])))
      curvature = AddCurvatureTerm(curvature, dStar, d, ap, along[k]);
  }
  return {gradient, curvature};
}

Real6 SumErrorTerms(const PlanePositions& plane, const CompositionTable& table, int lastSlot) {
  double sum = 0.0;
  for (int i = 0; i <= lastSlot; ++i) {
    const double* row = table.Row(i);
    const double* inverseRow = table.InverseRow(i);
    const double xi = plane.x[i];
    const double yi = plane.y[i];
    for (int j = 0; j < i; ++j) {
      const double d = MapDistanceOf(xi, yi, plane.x[j], plane.y[j]);
      if (!AddSurely(sum, EstimateErrorTerm(row[j], inverseRow[j], d)))
        sum = AddErrorTerm(sum, row[j], d);
    }
  }
  return sum;
}

}  // namespace core
