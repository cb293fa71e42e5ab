#include "core/mapping_sums.h"

#include <array>
#include <bit>
#include <cstdint>

#include "core/distances.h"
#include "core/double_terms.h"
#include "core/kernels/lane_kernels.h"
#include "core/kernels/sse2_lanes.h"
#include "core/kernels/term_rows.h"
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

// Two running sums side by side (the error sum uses the first only).
using Sums = LaneKernels<Sse2Lanes>;
using SumPair = Sse2Lanes::Pack;

// MapDistances of lane_kernels.h for one pair, or the extended way where that
// does not settle it: the distance the lanes leave, or SettleDistances sets.
double MapDistanceOf(double xp, double yp, double xk, double yk) {
  const Estimate squared = EstimateSquaredDistance(xp, yp, xk, yk);
  double squaredReal6 = 0.0;
  double d = 0.0;
  if (RoundSurely(squared.value, squared.bound, squaredReal6)) {
    const Estimate root = EstimateRoot(squaredReal6);
    if (RoundSurely(root.value, root.bound, d)) return d;
  }
  return ExactMapDistance(xp, yp, xk, yk);
}

// Pair k's summands from its map distance d, as the lanes estimate them.
void SetSummands(DerivativeRow& row, const RowInputs& in, int k, double d) {
  const PairFactors factors(in.compositionRow[k], d);
  const Estimate gradient = EstimateGradientTerm(factors, in.ap, in.along[k]);
  const Estimate curvature = EstimateCurvatureTerm(factors, in.ap, in.along[k]);
  row.distance[k] = d;
  row.terms[0][k] = gradient.value;
  row.terms[1][k] = curvature.value;
  row.bounds[0][k] = gradient.bound;
  row.bounds[1][k] = curvature.bound;
}

RowInputs DerivativeInputs(const PlanePositions& plane, const DerivativeRowOf& row) {
  const double* along = row.axis == Axis::X ? plane.x.data() : plane.y.data();
  const int p = row.p;
  return RowInputs{plane.x.data(), plane.y.data(), along,    row.compositionRow, nullptr,
                   plane.x[p],     plane.y[p],     along[p], plane.count};
}

// The pairs whose map distance the row's estimates left open, the extended
// way, with their summands estimated again from it.
void SettleDistances(DerivativeRow& row, const RowInputs& in, int p) {
  for (int n = 0; n < row.unsureCount; ++n) {
    const int k = row.unsure[n];
    if (k == p) continue;
    SetSummands(row, in, k, ExactMapDistance(in.xp, in.yp, in.x[k], in.y[k]));
  }
}

void SettleDistances(ErrorRow& row, const RowInputs& in) {
  for (int n = 0; n < row.unsureCount; ++n) {
    const int j = row.unsure[n];
    const double d = ExactMapDistance(in.xp, in.yp, in.x[j], in.y[j]);
    const Estimate term = EstimateErrorTerm(in.compositionRow[j], in.inverseRow[j], d);
    row.distance[j] = d;
    row.terms[j] = term.value;
    row.bounds[j] = term.bound;
  }
}

bool SameBits(SumPair a, SumPair b) {
  return std::bit_cast<std::uint64_t>(a[0]) == std::bit_cast<std::uint64_t>(b[0]) &&
         std::bit_cast<std::uint64_t>(a[1]) == std::bit_cast<std::uint64_t>(b[1]);
}

// A step of the two derivative sums that the estimates did not settle: the
// failed lanes go from their previous sums the extended way.
[[gnu::noinline]] SumPair SettleDerivativeStep(SumPair previous, SumPair rounded, int failed,
                                               double dStar, double d, double ap, double ak) {
  const double gradient =
      (failed & 1) != 0 ? AddGradientTerm(previous[0], dStar, d, ap, ak) : rounded[0];
  const double curvature =
      (failed & 2) != 0 ? AddCurvatureTerm(previous[1], dStar, d, ap, ak) : rounded[1];
  return SumPair{gradient, curvature};
}

// The sums of kRows prepared rows (one, or two side by side: two sums each)
// over steps begin to end - 1, carried on from sums. The steps the runs
// leave open are taken here, lane by lane, the extended way; where that
// differs from what the run went on from, the run starts again after it.
template <int kRows>
void RunRows(const PlanePositions& plane, const std::array<DerivativeRowOf, kRows>& rows, int begin,
             int end, double* sums) {
  const RowKernels& kernels = RowKernelsInUse();
  std::array<RowInputs, kRows> in;
  for (int r = 0; r < kRows; ++r) in[r] = DerivativeInputs(plane, rows[r]);
  for (int k = begin; k < end;) {
    OpenSteps open;
    if constexpr (kRows == 1)
      k = kernels.runDerivativeSums(*rows[0].row, k, end, sums, open);
    else
      k = kernels.runPairedDerivativeSums(*rows[0].row, *rows[1].row, k, end, sums, open);
    for (int n = 0; n < open.count; ++n) {
      const int step = open.step[n];
      bool same = true;
      SumPair settled[kRows];
      for (int r = 0; r < kRows; ++r) {
        const SumPair before{open.before[n][2 * r], open.before[n][2 * r + 1]};
        const SumPair taken{open.after[n][2 * r], open.after[n][2 * r + 1]};
        const int failed = open.failed[n] >> (2 * r) & 3;
        settled[r] = step == rows[r].p ? before
                     : failed == 0     ? taken
                                       : SettleDerivativeStep(
                                             before, taken, failed, in[r].compositionRow[step],
                                             rows[r].row->distance[step], in[r].ap, in[r].along[step]);
        same = same && SameBits(settled[r], taken);
      }
      if (same) continue;
      for (int r = 0; r < kRows; ++r) {
        sums[2 * r] = settled[r][0];
        sums[2 * r + 1] = settled[r][1];
      }
      k = step + 1;
      break;
    }
  }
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
      stride_(static_cast<std::size_t>((count + kRowLanes - 1) / kRowLanes * kRowLanes)),
      distances_(static_cast<std::size_t>(count) * stride_),
      inverses_(static_cast<std::size_t>(count) * stride_) {
  for (int i = 0; i < count; ++i)
    for (int j = 0; j < i; ++j) SetPair(data, i, j);
}

void CompositionTable::SetSlot(const DataSet& data, int i) {
  for (int j = 0; j < count_; ++j)
    if (j != i) SetPair(data, i, j);
}

void CompositionTable::SetPair(const DataSet& data, int i, int j) {
  const double distance = CompositionDistance(data, i, j).value();  // symmetric
  distances_[Offset(i) + j] = distances_[Offset(j) + i] = distance;
  inverses_[Offset(i) + j] = inverses_[Offset(j) + i] = 1.0 / distance;
}

Real6 AddDistanceRows(const CompositionTable& table, int firstRow, int lastRow, Real6 sum) {
  for (int i = firstRow; i <= lastRow; ++i) {
    const double* row = table.Row(i);
    for (int j = 0; j < i; ++j) sum = sum + row[j];
  }
  return sum;
}

DerivativeSums SumDerivativeTerms(const PlanePositions& plane, const double* compositionRow, int p,
                                  Axis axis) {
  DerivativeRow row;
  const DerivativeRowOf of{compositionRow, p, axis, &row};
  PrepareDerivativeRow(plane, of);
  return SumDerivativeRow(plane, of);
}

void PrepareDerivativeRow(const PlanePositions& plane, const DerivativeRowOf& row) {
  const RowInputs in = DerivativeInputs(plane, row);
  RowKernelsInUse().fillDerivativeRow(in, *row.row);
  SettleDistances(*row.row, in, row.p);
}

void SetDerivativePair(const PlanePositions& plane, const DerivativeRowOf& row, int k) {
  const RowInputs in = DerivativeInputs(plane, row);
  SetSummands(*row.row, in, k, MapDistanceOf(in.xp, in.yp, in.x[k], in.y[k]));
}

DerivativeSums SumDerivativeRow(const PlanePositions& plane, const DerivativeRowOf& row, int begin,
                                DerivativeSums from) {
  // The row's own slot adds nothing: a zero summand leaves a Real6 sum as it
  // is, and where the test of that step fails the step is passed over.
  DerivativeRow& summands = *row.row;
  const int p = row.p;
  summands.terms[0][p] = summands.terms[1][p] = summands.bounds[0][p] = summands.bounds[1][p] = 0.0;
  double sums[2] = {from.gradient, from.curvature};
  RunRows<1>(plane, {row}, begin, plane.count, sums);
  return {sums[0], sums[1]};
}

std::array<DerivativeSums, 2> SumDerivativeRowsTo(const PlanePositions& plane,
                                                  const DerivativeRowOf& first,
                                                  const DerivativeRowOf& second, int end) {
  double sums[4] = {0.0, 0.0, 0.0, 0.0};
  RunRows<2>(plane, {first, second}, 0, end, sums);
  return {DerivativeSums{sums[0], sums[1]}, DerivativeSums{sums[2], sums[3]}};
}

double AddErrorRows(const PlanePositions& plane, const CompositionTable& table, int firstRow,
                    int lastSlot, double sum) {
  const RowKernels& kernels = RowKernelsInUse();
  ErrorRow row;
  for (int i = firstRow; i <= lastSlot; ++i) {
    const RowInputs in{plane.x.data(),
                       plane.y.data(),
                       nullptr,
                       table.Row(i),
                       table.InverseRow(i),
                       plane.x[i],
                       plane.y[i],
                       0.0,
                       i};
    kernels.fillErrorRow(in, row);
    SettleDistances(row, in);
    for (int j = 0; (j = kernels.runErrorSum(row, j, i, &sum)) < i; ++j) {
      SumPair next{sum, 0.0};
      if ((Sums::AddSurely(next, SumPair{row.terms[j], 0.0}, SumPair{row.bounds[j], 0.0}) & 1) != 0)
        sum = AddErrorTerm(sum, in.compositionRow[j], row.distance[j]);
      else
        sum = next[0];
    }
  }
  return sum;
}

Real6 MappingError(const PlanePositions& plane, const CompositionTable& table, int lastSlot,
                   Extended c, int firstRow, double rowsBefore) {
  if (c == 0.0L) return {};
  return Real6(AddErrorRows(plane, table, firstRow, lastSlot, rowsBefore)) * (1.0L / c);
}

}  // namespace core
