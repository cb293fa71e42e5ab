#pragma once

#include "core/data_set.h"
#include "core/mapping_state.h"
#include "core/numeric.h"

namespace core {

// The sums of the mapping one at a time, as a run computes them inside itself
// (mapping_engine.h), for tests, benchmarks and fuzz targets to hold against
// the plain formulas. The programs call none of them.

// normalisingSum := the sum of CompositionDistance over every pair of slots 0
// to count - 1, rounded to Real6 after every addition; 0 below two slots.
void ComputeNormalisingSum(const DataSet& data, MappingState& state, int count);

// MappingState::error := the mapping error of slots 0 to lastSlot as they lie,
// scaled by MappingState::normalisingSum.
void ComputeMappingError(const DataSet& data, MappingState& state, int lastSlot);

// First and second partial derivatives of the mapping error with respect to
// the position of slot p, summed over slots 0 to count - 1 except p, scaled by
// MappingState::normalisingSum.
Real6 GradientX(const DataSet& data, const MappingState& state, int p, int count);
Real6 GradientY(const DataSet& data, const MappingState& state, int p, int count);
Real6 CurvatureX(const DataSet& data, const MappingState& state, int p, int count);
Real6 CurvatureY(const DataSet& data, const MappingState& state, int p, int count);

}  // namespace core
