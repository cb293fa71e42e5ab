#include "core/mapping_engine.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "core/distances.h"

namespace core {

namespace {

enum class Axis { X, Y };

// The composition distances of a run's slots. They stay fixed while the run
// moves positions, so they are computed once per run rather than at every use;
// each value is exactly what CompositionDistance returns.
class CompositionTable {
 public:
  CompositionTable(const DataSet& data, int count)
      : count_(count), distances_(static_cast<std::size_t>(count) * count) {
    for (int i = 0; i < count; ++i)
      for (int j = 0; j < i; ++j) {
        const Real6 distance = CompositionDistance(data, i, j);  // symmetric
        distances_[Index(i, j)] = distance;
        distances_[Index(j, i)] = distance;
      }
  }

  const Real6* Row(int i) const { return distances_.data() + Index(i, 0); }

 private:
  std::size_t Index(int i, int j) const { return static_cast<std::size_t>(i) * count_ + j; }

  int count_;
  std::vector<Real6> distances_;
};

struct AxisDerivatives {
  Real6 gradient;
  Real6 curvature;
};

Real6 ScaledDerivative(Real6 sum, Extended c) { return (sum * -2.0L) / c; }

// The first and second derivative along one axis of slot p, summed in one pass
// over the same distances. compositionTo(k) gives CompositionDistance(p, k).
template <Axis axis, class CompositionTo>
AxisDerivatives DerivativesAlong(const DataSet& data, Extended c, int p, int count,
                                 CompositionTo compositionTo) {
  if (c == 0.0L) return {};
  const Extended xp = data.slots[p].x;
  const Extended yp = data.slots[p].y;
  Real6 gradient;
  Real6 curvature;
  const auto add = [&](int k) {
    const Extended dx = xp - data.slots[k].x;
    const Extended dy = yp - data.slots[k].y;
    const Extended offset = axis == Axis::X ? dx : dy;
    const Extended dStar = compositionTo(k);
    const Extended d = MapDistanceFromOffsets(dx, dy);
    const Extended mismatch = dStar - d;
    const Extended product = d * dStar;  // also dStar * d: multiplication commutes exactly
    gradient = gradient + mismatch * offset / product;
    curvature =
        curvature + (1.0L / product) * (mismatch - offset * offset * (1.0L + mismatch / d) / d);
  };
  for (int k = 0; k < p; ++k) add(k);
  for (int k = p + 1; k < count; ++k) add(k);
  return {ScaledDerivative(gradient, c), ScaledDerivative(curvature, c)};
}

// compositionOf(i, j) gives CompositionDistance(i, j) for j < i <= lastSlot.
template <class CompositionOf>
Real6 MappingError(const DataSet& data, Extended c, int lastSlot, CompositionOf compositionOf) {
  if (c == 0.0L) return {};
  Real6 sum;
  for (int i = 0; i <= lastSlot; ++i) {
    const Extended xi = data.slots[i].x;
    const Extended yi = data.slots[i].y;
    for (int j = 0; j < i; ++j) {
      const Extended dStar = compositionOf(i, j);
      const Extended d = MapDistanceFromOffsets(xi - data.slots[j].x, yi - data.slots[j].y);
      const Extended mismatch = dStar - d;
      sum = sum + mismatch * mismatch / dStar;
    }
  }
  return sum * (1.0L / c);
}

// The damped Newton step along one axis; with no curvature there is no step.
Real6 Stepped(Real6 a, Extended learningFactor, AxisDerivatives derivatives) {
  const Extended curvature = derivatives.curvature;
  if (curvature == 0.0L) return a;
  return a - (learningFactor * derivatives.gradient) / std::fabs(curvature);
}

template <Axis axis>
AxisDerivatives DerivativesAlong(const DataSet& data, const MappingState& state, int p,
                                 int count) {
  return DerivativesAlong<axis>(data, state.normalisingSum, p, count,
                                [&](int k) { return CompositionDistance(data, p, k); });
}

}  // namespace

void ComputeMappingError(const DataSet& data, MappingState& state, int lastSlot) {
  state.error = MappingError(data, state.normalisingSum, lastSlot,
                             [&](int i, int j) { return CompositionDistance(data, i, j); });
}

Real6 GradientX(const DataSet& data, const MappingState& state, int p, int count) {
  return DerivativesAlong<Axis::X>(data, state, p, count).gradient;
}

Real6 GradientY(const DataSet& data, const MappingState& state, int p, int count) {
  return DerivativesAlong<Axis::Y>(data, state, p, count).gradient;
}

Real6 CurvatureX(const DataSet& data, const MappingState& state, int p, int count) {
  return DerivativesAlong<Axis::X>(data, state, p, count).curvature;
}

Real6 CurvatureY(const DataSet& data, const MappingState& state, int p, int count) {
  return DerivativesAlong<Axis::Y>(data, state, p, count).curvature;
}

ErrorHistory RunMapping(DataSet& data, const MappingSettings& settings, MappingState& state,
                        PositionGenerator& generator, int first, int count, RunObserver& observer,
                        StartPosition start) {
  if (first > 1 && start == StartPosition::Fresh)
    ScatterPositions(data, generator, count - 1, count - 1);
  state.previousError = state.error;
  const int iterations = std::max<int>(settings.iterations, 0);
  const Extended c = state.normalisingSum;
  const CompositionTable table(data, count);
  const auto compositionOf = [&](int i, int j) { return table.Row(i)[j]; };
  ErrorHistory history(static_cast<std::size_t>(iterations));
  for (Real6& entry : history) {
    state.error = MappingError(data, c, count - 1, compositionOf);
    entry = state.error;
    state.iterationCount = static_cast<std::int16_t>(state.iterationCount + 1);
    observer.OnIteration(state.iterationCount);
    for (int p = first - 1; p < count; ++p) {
      const Real6* row = table.Row(p);
      const auto compositionTo = [row](int k) { return row[k]; };
      ProteinEntry& slot = data.slots[p];
      slot.x = Stepped(slot.x, settings.learningFactor,
                       DerivativesAlong<Axis::X>(data, c, p, count, compositionTo));
      slot.y = Stepped(slot.y, settings.learningFactor,
                       DerivativesAlong<Axis::Y>(data, c, p, count, compositionTo));
    }
  }
  state.error = MappingError(data, c, count - 1, compositionOf);
  return history;
}

}  // namespace core
