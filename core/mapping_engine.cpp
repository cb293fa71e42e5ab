#include "core/mapping_engine.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "core/distances.h"
#include "core/mapping_sums.h"

namespace core {

namespace {

// With no pair (normalising sum 0) there is nothing to scale by: the error and
// every derivative are 0.
Real6 MappingError(const PlanePositions& plane, const CompositionTable& table, int lastSlot,
                   Extended c) {
  if (c == 0.0L) return {};
  return SumErrorTerms(plane, table, lastSlot) * (1.0L / c);
}

Real6 ScaledDerivative(Real6 sum, Extended c) {
  if (c == 0.0L) return {};
  return (sum * -2.0L) / c;
}

// The damped Newton step along one axis; with no curvature there is no step.
Real6 Stepped(Real6 a, Extended learningFactor, const DerivativeSums& sums, Extended c) {
  const Extended curvature = ScaledDerivative(sums.curvature, c);
  if (curvature == 0.0L) return a;
  return a - (learningFactor * ScaledDerivative(sums.gradient, c)) / std::fabs(curvature);
}

DerivativeSums SumsAlong(const DataSet& data, int p, int count, Axis axis) {
  std::array<double, kPaddedSlots> compositionRow{};
  for (int k = 0; k < count; ++k) compositionRow[k] = CompositionDistance(data, p, k).value();
  return SumDerivativeTerms(PlanePositions(data, count), compositionRow.data(), p, axis);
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
  for (Real6& entry : history) {
    state.error = MappingError(plane, table, count - 1, c);
    entry = state.error;
    state.iterationCount = static_cast<std::int16_t>(state.iterationCount + 1);
    observer.OnIteration(state.iterationCount);
    if (c == 0.0L) continue;  // every derivative is 0: nothing moves
    for (int p = first - 1; p < count; ++p) {
      ProteinEntry& slot = data.slots[p];
      // Each coordinate is stored before the next sum, so the y sums see the new x.
      slot.x = Stepped(slot.x, settings.learningFactor,
                       SumDerivativeTerms(plane, table.Row(p), p, Axis::X), c);
      plane.x[p] = slot.x.value();
      slot.y = Stepped(slot.y, settings.learningFactor,
                       SumDerivativeTerms(plane, table.Row(p), p, Axis::Y), c);
      plane.y[p] = slot.y.value();
    }
  }
  state.error = MappingError(plane, table, count - 1, c);
  return history;
}

}  // namespace core
