#pragma once

#include "core/data_set.h"
#include "core/error_history.h"
#include "core/mapping_state.h"
#include "core/numeric.h"
#include "core/position_generator.h"
#include "core/run_observer.h"

namespace core {

// The nonlinear mapping of the data set onto the plane. Every expression is
// evaluated in extended precision and rounded to Real6 where it is stored or
// returned; running sums are rounded after every addition. A normalising sum of
// 0 (fewer than two slots) scales every error and derivative to 0, and a zero
// second derivative leaves its coordinate where it is. This file draws nothing
// and writes no file: the caller shows progress and writes the error file.

// MappingState::error := the mapping error of slots 0 to lastSlot as they lie,
// scaled by MappingState::normalisingSum.
void ComputeMappingError(const DataSet& data, MappingState& state, int lastSlot);

// First and second partial derivatives of the mapping error with respect to
// the position of slot p, summed over slots 0 to count - 1 except p.
Real6 GradientX(const DataSet& data, const MappingState& state, int p, int count);
Real6 GradientY(const DataSet& data, const MappingState& state, int p, int count);
Real6 CurvatureX(const DataSet& data, const MappingState& state, int p, int count);
Real6 CurvatureY(const DataSet& data, const MappingState& state, int p, int count);

// Where the moving slot of a placing run (first > 1) starts: a fresh random
// position, or where it lies now (to carry on placing it).
enum class StartPosition { Fresh, Current };

// One run of settings.iterations iterations over slots 0 to count - 1, of
// which slots first - 1 to count - 1 move (first counts from 1; the others
// stay but act on the moving ones). The caller sets normalisingSum for the
// same count first. Each iteration records the error, advances
// iterationCount (wrapping as a 16-bit signed number), tells the observer, and
// then moves each moving slot in ascending order, x and then y, in place.
// Afterwards previousError holds the error the run found and error the error it
// leaves. Requires 1 <= first, count <= kSlotCount, and first <= count when
// first > 1.
ErrorHistory RunMapping(DataSet& data, const MappingSettings& settings, MappingState& state,
                        PositionGenerator& generator, int first, int count, RunObserver& observer,
                        StartPosition start = StartPosition::Fresh);

}  // namespace core
