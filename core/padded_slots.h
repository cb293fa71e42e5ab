#pragma once

#include "core/data_set.h"

namespace core {

// Slots rounded up to whole vectors of eight doubles, the widest build's of
// the row kernels: a row is read and written in whole vectors, and the
// entries past its end are ignored.
inline constexpr int kRowLanes = 8;
inline constexpr int kPaddedSlots = (kSlotCount + kRowLanes - 1) / kRowLanes * kRowLanes;

}  // namespace core
