#include "core/mapping_engine.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

#include "core/double_terms.h"
#include "core/error_worker.h"
#include "core/kernels/term_rows.h"
#include "core/mapping_sums.h"
#include "core/prepared_run.h"
#include "core/sure_rounding.h"

namespace core {

namespace {

// From bench/mapping_bench on a 15-core machine: beside the moves of a whole
// set, the error pass pays from about 40 slots on (64: 4.0 ms to 3.7 ms per 50
// iterations; 128: 15.5 ms to 13.5 ms) and costs below (16: 0.32 ms to
// 0.40 ms), where starting the thread takes about as long as it saves.
constexpr int kOverlapCount = 40;

bool Settled(const Estimate& estimate, double& rounded) {
  return RoundSurely(estimate.value, estimate.bound, rounded);
}

// The step in double precision, where each of its three roundings is settled
// by its estimate (a curvature that rounds to 0 is not).
bool SteppedSurely(double a, double learningFactor, const DerivativeSums& sums, double c,
                   double& moved) {
  double gradient = 0.0;
  double curvature = 0.0;
  return Settled(EstimateScaledDerivative(sums.gradient, c), gradient) &&
         Settled(EstimateScaledDerivative(sums.curvature, c), curvature) &&
         Settled(EstimateStep(a, learningFactor, gradient, curvature), moved);
}

// The damped Newton step along one axis, the new coordinate as stored; with no
// curvature there is no step. Every value here is a Real6 value, exact in
// double.
double Stepped(double a, Real6 learningFactor, const DerivativeSums& sums, Real6 c) {
  double moved = 0.0;
  if (c.value() != 0.0 && SteppedSurely(a, learningFactor.value(), sums, c.value(), moved))
    return moved;
  const Extended curvature = ScaledDerivative(sums.curvature, c);
  if (curvature == 0.0L) return a;
  return Real6(a - (learningFactor * ScaledDerivative(sums.gradient, c)) / std::fabs(curvature))
      .value();
}

// Moves slots first to plane.count - 1 in ascending order, x and then y, each
// coordinate stored in the plane before the next sum, so the y sums see the
// new x and each slot the slots moved before it.
//
// The x row of slot p + 1 differs from what it will be when its turn comes
// only at pair p, and its sums only from step p on: steps 0 to p - 1 pair it
// with slots already moved, and it with its own position as it is. So those
// steps run beside the same steps of slot p's y row, whose chain of dependent
// additions they overlap; once slot p has moved, its pair is set anew and
// the row's sums go on from step p.
void MoveSlots(PlanePositions& plane, const CompositionTable& table, int first,
               Real6 learningFactor, Real6 c) {
  DerivativeRow rows[3];
  DerivativeRow* xRow = &rows[0];
  DerivativeRow* nextXRow = &rows[1];
  DerivativeRow* const yRow = &rows[2];
  bool xBegun = false;  // xRow prepared and its sums over steps 0 to p - 2 in xSums
  DerivativeSums xSums{};
  for (int p = first; p < plane.count; ++p) {
    const DerivativeRowOf x{table.Row(p), p, Axis::X, xRow};
    if (xBegun)
      SetDerivativePair(plane, x, p - 1);
    else
      PrepareDerivativeRow(plane, x);
    plane.x[p] = Stepped(plane.x[p], learningFactor,
                         SumDerivativeRow(plane, x, xBegun ? p - 1 : 0, xSums), c);
    const DerivativeRowOf y{table.Row(p), p, Axis::Y, yRow};
    PrepareDerivativeRow(plane, y);
    DerivativeSums ySums{};
    xBegun = p + 1 < plane.count;
    if (xBegun) {
      const DerivativeRowOf nextX{table.Row(p + 1), p + 1, Axis::X, nextXRow};
      PrepareDerivativeRow(plane, nextX);
      const std::array<DerivativeSums, 2> begun = SumDerivativeRowsTo(plane, y, nextX, p);
      ySums = begun[0];
      xSums = begun[1];
    }
    plane.y[p] =
        Stepped(plane.y[p], learningFactor, SumDerivativeRow(plane, y, xBegun ? p : 0, ySums), c);
    std::swap(xRow, nextXRow);
  }
}

void StoreSlots(const PlanePositions& plane, DataSet& data, int first) {
  for (int p = first; p < plane.count; ++p) {
    data.slots[p].x = plane.x[p];
    data.slots[p].y = plane.y[p];
  }
}

// The error of each layout of a run, from the sum over the rows before the
// first moving slot, which pair fixed slots only: the same for every layout.
class RunError {
 public:
  RunError(const CompositionTable& table, int firstMoving, Extended c, double fixedRows)
      : table_(table), firstRow_(firstMoving), c_(c), fixedRows_(fixedRows) {}

  Real6 Of(const PlanePositions& plane) const {
    return MappingError(plane, table_, plane.count - 1, c_, firstRow_, fixedRows_);
  }

 private:
  const CompositionTable& table_;
  const int firstRow_;
  const Extended c_;
  const double fixedRows_;
};

// Whether a run's error pass goes beside its moves on a thread of its own:
// only where both are large enough to pay for the handing over (a placing
// run's moves are too few to hide anything).
bool OverlapsErrorPass(int moving, int count) {
  return count >= kOverlapCount && moving >= count / 2 && std::thread::hardware_concurrency() > 1;
}

}  // namespace

double FixedErrorRows(const DataSet& data, const CompositionTable& table, int firstMoving) {
  return AddErrorRows(PlanePositions(data, firstMoving), table, 0, firstMoving - 1, 0.0);
}

ErrorHistory RunMapping(DataSet& data, const MappingSettings& settings, MappingState& state,
                        PositionGenerator& generator, const RunSlots& slots,
                        RunObserver& observer) {
  const CompositionTable table(data, slots.count);
  const Real6 c = AddDistanceRows(table, 0, slots.count - 1, Real6());
  // With no pair (c = 0) the error is 0 whatever the rows give.
  const double fixedRows = c == Real6() ? 0.0 : FixedErrorRows(data, table, slots.firstMoving);
  return RunMapping(data, settings, state, generator, slots, RunBasis{table, c, fixedRows},
                    observer);
}

ErrorHistory RunMapping(DataSet& data, const MappingSettings& settings, MappingState& state,
                        PositionGenerator& generator, const RunSlots& slots, const RunBasis& basis,
                        RunObserver& observer) {
  const int count = slots.count;
  if (slots.firstMoving > 0 && slots.start == StartPosition::Fresh)
    ScatterPositions(data, generator, count - 1, count - 1);
  state.previousError = state.error;
  state.normalisingSum = basis.normalisingSum;
  const Extended c = basis.normalisingSum;
  const CompositionTable& table = basis.table;
  PlanePositions plane(data, count);
  ErrorHistory history(static_cast<std::size_t>(std::max<int>(settings.iterations, 0)));
  // Every derivative is 0 when c is: then nothing moves.
  const int firstMoving = c == 0.0L ? count : slots.firstMoving;
  const auto record = [&](Real6& entry, Real6 error) {
    entry = state.error = error;
    state.iterationCount = static_cast<std::int16_t>(state.iterationCount + 1);
    observer.OnIteration(state.iterationCount);
  };
  const RunError runError(table, firstMoving, c, basis.fixedErrorRows);
  std::optional<ErrorWorker> worker;
  if (OverlapsErrorPass(count - firstMoving, count) && !history.empty()) {
    try {
      worker.emplace(table, plane, count - 1, c);
    } catch (const std::system_error&) {
      // The system has no thread to give: the run goes on one thread.
    }
  }
  if (worker) {
    // Each iteration's error is computed beside its moves, from a copy of the
    // layout it starts from. The moves stay in the plane until the error is
    // recorded and the observer told, so that what the observer can see comes
    // in the order of the plain loop below.
    for (Real6& entry : history) {
      worker->Start(plane);
      MoveSlots(plane, table, firstMoving, settings.learningFactor, state.normalisingSum);
      record(entry, worker->Result());
      StoreSlots(plane, data, firstMoving);
    }
  } else {
    for (Real6& entry : history) {
      record(entry, runError.Of(plane));
      MoveSlots(plane, table, firstMoving, settings.learningFactor, state.normalisingSum);
      StoreSlots(plane, data, firstMoving);
    }
  }
  state.error = runError.Of(plane);
  return history;
}

}  // namespace core
