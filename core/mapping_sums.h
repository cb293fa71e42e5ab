#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "core/data_set.h"
#include "core/numeric.h"
#include "core/padded_slots.h"

namespace core {

struct DerivativeRow;  // core/kernels/term_rows.h

// The sums of the mapping, fast and exact. Each rounded value (a squared map
// distance, its root, a running sum) is first estimated in double precision
// with a bound on its distance from the extended value (double_terms.h), and
// taken from the estimate only where that bound proves the Real6 rounding the
// same (sure_rounding.h). Everywhere else the extended formulas of
// distances.h and mapping_terms.h decide. Either way the sums are bit for bit
// those of the formulas evaluated in extended precision.
//
// The work is split by its dependencies: the summands of a row do not depend
// on each other and are computed for the whole row in vectors first
// (core/kernels/term_rows.h); only then do the running sums, each step depending on the
// one before, take them in order.

enum class Axis { X, Y };

// The positions of slots 0 to count - 1, each an exact Real6 value, side by
// side for the inner loops; the entries past count are 0.
struct PlanePositions {
  PlanePositions(const DataSet& data, int count);

  int count;
  std::array<double, kPaddedSlots> x;
  std::array<double, kPaddedSlots> y;
};

// CompositionDistance of every pair of slots 0 to count - 1, and its
// reciprocal in double precision, computed once: a run moves positions, never
// compositions. Each row is readable up to count rounded up to whole vectors
// (kRowLanes).
class CompositionTable {
 public:
  CompositionTable(const DataSet& data, int count);

  // Row and column of slot i anew, for a slot whose composition has changed:
  // the table is then the one the data set gives.
  void SetSlot(const DataSet& data, int i);

  const double* Row(int i) const { return distances_.data() + Offset(i); }
  const double* InverseRow(int i) const { return inverses_.data() + Offset(i); }

 private:
  std::size_t Offset(int i) const { return static_cast<std::size_t>(i) * stride_; }
  void SetPair(const DataSet& data, int i, int j);

  int count_;
  std::size_t stride_;
  std::vector<double> distances_;
  std::vector<double> inverses_;
};

// CompositionDistance over i = firstRow to lastRow and j = 0 to i - 1, both
// ascending, carried on from sum, the sum of the rows before firstRow, and
// rounded to Real6 after every addition: from row 0 to count - 1, the
// normalising sum of count slots.
Real6 AddDistanceRows(const CompositionTable& table, int firstRow, int lastRow, Real6 sum);

// Both Real6 values, held as the doubles they are exactly.
struct DerivativeSums {
  double gradient;   // the sum of GradientTerm
  double curvature;  // the sum of CurvatureTerm
};

// Over k = 0 to plane.count - 1 ascending, k != p, along one axis;
// compositionRow[k] is CompositionDistance(p, k), readable up to plane.count
// rounded up to whole vectors. Not yet scaled.
DerivativeSums SumDerivativeTerms(const PlanePositions& plane, const double* compositionRow, int p,
                                  Axis axis);

// The same in parts, so that the sums of two rows can run side by side: a
// row of slot p along one axis, prepared from the plane (the summands of
// every pair, each settled; the row's own pair as the lanes left it), then
// summed.
struct DerivativeRowOf {
  const double* compositionRow;
  int p;
  Axis axis;
  DerivativeRow* row;
};
void PrepareDerivativeRow(const PlanePositions& plane, const DerivativeRowOf& row);
// Pair k of a prepared row (k != p) anew from the plane as it is now: what
// PrepareDerivativeRow gives there, for a row prepared before slot k moved.
void SetDerivativePair(const PlanePositions& plane, const DerivativeRowOf& row, int k);
// The running sums over steps begin to plane.count - 1 of a prepared row,
// carried on from `from`, the sums over the steps before begin.
DerivativeSums SumDerivativeRow(const PlanePositions& plane, const DerivativeRowOf& row,
                                int begin = 0, DerivativeSums from = {});
// The sums over steps 0 to end - 1 of two prepared rows, end at most either
// row's slot, each what SumDerivativeRow gives there: the two rows' chains
// run side by side.
std::array<DerivativeSums, 2> SumDerivativeRowsTo(const PlanePositions& plane,
                                                  const DerivativeRowOf& first,
                                                  const DerivativeRowOf& second, int end);

// A derivative's sum scaled by (-2) / c. With no pair (c = 0) there is nothing
// to scale by: every derivative is 0.
inline Real6 ScaledDerivative(double sum, Extended c) {
  if (c == 0.0L) return {};
  return (static_cast<Extended>(sum) * -2.0L) / c;
}

// ErrorTerm over i = firstRow to lastSlot and j = 0 to i - 1, both ascending,
// carried on from sum, the sum of the rows before firstRow (0 from row 0): the
// running sum does not depend on where it was cut. Not yet scaled.
double AddErrorRows(const PlanePositions& plane, const CompositionTable& table, int firstRow,
                    int lastSlot, double sum);

// That sum scaled by the normalising sum c. With no pair (c = 0) there is
// nothing to scale by: the error is 0. Where the rows before firstRow are
// known, their sum rowsBefore stands for them (AddErrorRows).
Real6 MappingError(const PlanePositions& plane, const CompositionTable& table, int lastSlot,
                   Extended c, int firstRow = 0, double rowsBefore = 0.0);

}  // namespace core
