#pragma once

#include "core/data_set.h"
#include "core/error_history.h"
#include "core/mapping_engine.h"
#include "core/mapping_state.h"
#include "core/numeric.h"
#include "core/position_generator.h"

// The mapping written down as plainly as it is defined: no tables, every
// distance recomputed at each of its uses, every derivative by its own pass.
// It is slow on purpose; the engine in core/ must give the same bits.
namespace reference {

core::Real6 CompositionDistance(const core::DataSet& data, int i, int j);
core::Real6 MapDistance(const core::DataSet& data, int i, int j);
void ComputeNormalisingSum(const core::DataSet& data, core::MappingState& state, int count);

void ComputeMappingError(const core::DataSet& data, core::MappingState& state, int m);
core::Real6 GradientX(const core::DataSet& data, const core::MappingState& state, int p, int count);
core::Real6 GradientY(const core::DataSet& data, const core::MappingState& state, int p, int count);
core::Real6 CurvatureX(const core::DataSet& data, const core::MappingState& state, int p,
                       int count);
core::Real6 CurvatureY(const core::DataSet& data, const core::MappingState& state, int p,
                       int count);

// Which coordinate of a slot moves first; only XThenY is the real mapping, the
// other shows that the order matters.
enum class StepOrder { XThenY, YThenX };

// A run as RunMapping performs it (without an observer), its normalising sum
// included; returns its history.
core::ErrorHistory RunMapping(core::DataSet& data, const core::MappingSettings& settings,
                              core::MappingState& state, core::PositionGenerator& generator,
                              const core::RunSlots& slots, StepOrder order = StepOrder::XThenY);

}  // namespace reference
