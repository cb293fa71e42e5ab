#include "reference/reference_mapping.h"

#include <cmath>
#include <cstdint>

namespace reference {

using core::DataSet;
using core::Extended;
using core::MappingState;
using core::Real6;

namespace {

Extended Square(Extended v) { return v * v; }

// An axis of the plane: a[p] for a = x or y.
using Axis = Real6 core::ProteinEntry::*;

// The derivative over the run's slots other than p: the terms, written in D*
// and d of the pair (p, k) and the coordinate a, each recomputed at every use,
// summed in Real6 and scaled by (-2) / c.
template <typename Term>
Real6 Derivative(const DataSet& data, const MappingState& state, int p, int count, Axis a,
                 Term term) {
  Real6 sum;
  for (int k = 0; k < count; ++k) {
    if (k == p) continue;
    const auto D = [&] {
      return static_cast<Extended>(reference::CompositionDistance(data, p, k));
    };
    const auto d = [&] { return static_cast<Extended>(reference::MapDistance(data, p, k)); };
    const Extended offset = static_cast<Extended>(data.slots[p].*a) - data.slots[k].*a;
    sum = sum + term(D, d, offset);
  }
  const Extended c = state.normalisingSum;
  if (c == 0.0L) return Real6();
  return (sum * -2.0L) / c;
}

Real6 Gradient(const DataSet& data, const MappingState& state, int p, int count, Axis a) {
  return Derivative(data, state, p, count, a, [](auto D, auto d, Extended offset) {
    return (D() - d()) * offset / (d() * D());
  });
}

Real6 Curvature(const DataSet& data, const MappingState& state, int p, int count, Axis a) {
  return Derivative(data, state, p, count, a, [](auto D, auto d, Extended offset) {
    return (1.0L / (D() * d())) * ((D() - d()) - Square(offset) * (1.0L + (D() - d()) / d()) / d());
  });
}

void Step(DataSet& data, const core::MappingSettings& settings, const MappingState& state, int p,
          int count, Axis a) {
  const Real6 curvature = Curvature(data, state, p, count, a);
  if (curvature == Real6()) return;
  Real6& position = data.slots[p].*a;
  position = position - (settings.learningFactor * Gradient(data, state, p, count, a)) /
                            std::fabs(static_cast<Extended>(curvature));
}

}  // namespace

Real6 CompositionDistance(const DataSet& data, int i, int j) {
  Extended sum = 0.0L;
  if (i != j)
    for (int k = 0; k <= 18; ++k)
      sum += Square(data.slots[i].composition[k] - data.slots[j].composition[k]);
  if (sum == 0.0L) sum = 1e-30L;
  Real6 distance = std::sqrt(sum);
  if (distance == Real6()) distance = std::sqrt(1e-30L);  // a root too small to hold
  return distance;
}

Real6 MapDistance(const DataSet& data, int i, int j) {
  Real6 squared =
      Square(data.slots[i].x - data.slots[j].x) + Square(data.slots[i].y - data.slots[j].y);
  if (!(squared > 0.0L)) squared = 1e-10L;
  return std::sqrt(static_cast<Extended>(squared));
}

void ComputeNormalisingSum(const DataSet& data, MappingState& state, int count) {
  Real6 sum;
  for (int i = 0; i <= count - 1; ++i)
    for (int j = 0; j <= i - 1; ++j) sum = sum + reference::CompositionDistance(data, i, j);
  state.normalisingSum = sum;
}

void ComputeMappingError(const DataSet& data, MappingState& state, int m) {
  const auto D = [&](int i, int k) -> Extended {
    return reference::CompositionDistance(data, i, k);
  };
  const auto d = [&](int i, int k) -> Extended { return reference::MapDistance(data, i, k); };
  Real6 sum;
  for (int i = 0; i <= m; ++i)
    for (int j = 0; j <= i - 1; ++j) sum = sum + Square(D(i, j) - d(i, j)) / D(i, j);
  const Extended c = state.normalisingSum;
  state.error = c == 0.0L ? Real6() : Real6(sum * (1.0L / c));
}

Real6 GradientX(const DataSet& data, const MappingState& state, int p, int count) {
  return Gradient(data, state, p, count, &core::ProteinEntry::x);
}

Real6 GradientY(const DataSet& data, const MappingState& state, int p, int count) {
  return Gradient(data, state, p, count, &core::ProteinEntry::y);
}

Real6 CurvatureX(const DataSet& data, const MappingState& state, int p, int count) {
  return Curvature(data, state, p, count, &core::ProteinEntry::x);
}

Real6 CurvatureY(const DataSet& data, const MappingState& state, int p, int count) {
  return Curvature(data, state, p, count, &core::ProteinEntry::y);
}

core::ErrorHistory RunMapping(DataSet& data, const core::MappingSettings& settings,
                              MappingState& state, core::PositionGenerator& generator,
                              const core::RunSlots& slots, StepOrder order) {
  const int count = slots.count;
  if (slots.firstMoving > 0 && slots.start == core::StartPosition::Fresh)
    core::ScatterPositions(data, generator, count - 1, count - 1);
  reference::ComputeNormalisingSum(data, state, count);
  state.previousError = state.error;
  const int K = settings.iterations;
  core::ErrorHistory history;
  for (int it = 1; it <= K; ++it) {
    reference::ComputeMappingError(data, state, count - 1);
    history.push_back(state.error);
    state.iterationCount = static_cast<std::int16_t>(state.iterationCount + 1);
    for (int p = slots.firstMoving; p <= count - 1; ++p) {
      if (order == StepOrder::XThenY) {
        Step(data, settings, state, p, count, &core::ProteinEntry::x);
        Step(data, settings, state, p, count, &core::ProteinEntry::y);
      } else {
        Step(data, settings, state, p, count, &core::ProteinEntry::y);
        Step(data, settings, state, p, count, &core::ProteinEntry::x);
      }
    }
  }
  reference::ComputeMappingError(data, state, count - 1);
  return history;
}

}  // namespace reference
