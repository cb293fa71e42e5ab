#pragma once

#include "core/data_set.h"

namespace ui {

// Moves slots 0..239 so that protein n (1-based) lies at (0.5, 0.5). The
// offsets stay in extended precision; each moved position is rounded when
// stored. Slot 240 and the projected points stay where they are.
void CentreOn(core::DataSet& data, int n);

}  // namespace ui
