#include "core/mapping_engine.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <system_error>
#include <thread>

#include "core/distances.h"
#include "core/double_terms.h"
#include "core/error_worker.h"
#include "core/mapping_sums.h"
#include "core/sure_rounding.h"

namespace core {

namespace {

// From bench/mapping_bench on a 15-core machine: beside the moves of a whole
// set, the error pass pays from about 40 slots on (64: 4.0 ms to 3.7 ms per 50
// iterations; 128: 15.5 ms to 13.5 ms) and costs below (16: 0.32 ms to
// 0.40 ms), where starting the thread takes about as long as it saves.
constexpr int kOverlapCount = 40;

// With no pair (normalising sum 0) there is nothing to scale by: every
// derivative is 0.
Real6 ScaledDerivative(double sum, Extended c) {
  if (c == 0.0L) return {};
  return (static_cast<Extended>(sum) * -2.0L) / c;
}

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

DerivativeSums SumsAlong(const DataSet& data, int p, int count, Axis axis) {
  std::array<double, kPaddedSlots> compositionRow{};
  for (int k = 0; k < count; ++k) compositionRow[k] = CompositionDistance(data, p, k).value();
  return SumDerivativeTerms(PlanePositions(data, count), compositionRow.data(), p, axis);
}

// Moves slots first to plane.count - 1 in ascending order, x and then y, each
// coordinate stored in the plane before the next sum, so the y sums see the
// new x and each slot the slots moved before it.
void MoveSlots(PlanePositions& plane, const CompositionTable& table, int first,
               Real6 learningFactor, Real6 c) {
  for (int p = first; p < plane.count; ++p) {
    plane.x[p] =
        Stepped(plane.x[p], learningFactor, SumDerivativeTerms(plane, table.Row(p), p, Axis::X), c);
    plane.y[p] =
        Stepped(plane.y[p], learningFactor, SumDerivativeTerms(plane, table.Row(p), p, Axis::Y), c);
  }
}

void StoreSlots(const PlanePositions& plane, DataSet& data, int first) {
  for (int p = first; p < plane.count; ++p) {
    data.slots[p].x = plane.x[p];
    data.slots[p].y = plane.y[p];
  }
}

// The error of each layout of a run. The rows of the error sum before the
// first moving slot pair fixed slots only, so their part of the sum, the same
// for every layout, is taken once: a placing run, which moves only the last
// slot, then sums one row per layout instead of all of them.
class RunError {
 public:
  RunError(const PlanePositions& plane, const CompositionTable& table, int firstMoving, Extended c)
      : table_(table),
        firstRow_(firstMoving),
        c_(c),
        fixedRows_(c == 0.0L ? 0.0 : AddErrorRows(plane, table, 0, firstMoving - 1, 0.0)) {}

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

void ComputeMappingError(const DataSet& data, MappingState& state, int lastSlot) {
  const Extended c = state.normalisingSum;
  const int count = c == 0.0L ? 0 : lastSlot + 1;  // no table for an error that is 0
  state.error =
      MappingError(PlanePositions(data, count), CompositionTable(data, count), lastSlot, c);
}

Real6 GradientX(const DataSet& data, const MappingState& state, int p, int count) {
  return ScaledDerivative(SumsAlong(data, p, count, Axis::X).gradient, state.normalisingSum);
}

Real6 GradientY(const DataSet& data, const MappingState& state, int p, int count) {
  return ScaledDerivative(SumsAlong(data, p, count, Axis::Y).gradient, state.normalisingSum);
}

Real6 CurvatureX(const DataSet& data, const MappingState& state, int p, int count) {
  return ScaledDerivative(SumsAlong(data, p, count, Axis::X).curvature, state.normalisingSum);
}

Real6 CurvatureY(const DataSet& data, const MappingState& state, int p, int count) {
  return ScaledDerivative(SumsAlong(data, p, count, Axis::Y).curvature, state.normalisingSum);
}

ErrorHistory RunMapping(DataSet& data, const MappingSettings& settings, MappingState& state,
                        PositionGenerator& generator, int first, int count, RunObserver& observer,
                        StartPosition start) {
  if (first > 1 && start == StartPosition::Fresh)
    ScatterPositions(data, generator, count - 1, count - 1);
  state.previousError = state.error;
  const Extended c = state.normalisingSum;
  const CompositionTable table(data, c == 0.0L ? 0 : count);
  PlanePositions plane(data, count);
  ErrorHistory history(static_cast<std::size_t>(std::max<int>(settings.iterations, 0)));
  // Every derivative is 0 when c is: then nothing moves.
  const int firstMoving = c == 0.0L ? count : first - 1;
  const auto record = [&](Real6& entry, Real6 error) {
    entry = state.error = error;
    state.iterationCount = static_cast<std::int16_t>(state.iterationCount + 1);
    observer.OnIteration(state.iterationCount);
  };
  const RunError runError(plane, table, firstMoving, c);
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
