#include "core/mapping_probes.h"

#include <array>

#include "core/distances.h"
#include "core/kernels/term_rows.h"
#include "core/mapping_sums.h"

namespace core {

namespace {

DerivativeSums SumsAlong(const DataSet& data, int p, int count, Axis axis) {
  std::array<double, kPaddedSlots> compositionRow{};
  for (int k = 0; k < count; ++k) compositionRow[k] = CompositionDistance(data, p, k).value();
  return SumDerivativeTerms(PlanePositions(data, count), compositionRow.data(), p, axis);
}

}  // namespace

void ComputeNormalisingSum(const DataSet& data, MappingState& state, int count) {
  state.normalisingSum = AddDistanceRows(CompositionTable(data, count), 0, count - 1, Real6());
}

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

}  // namespace core
