#pragma once

#include <vector>

#include "core/numeric.h"

namespace core {

// The mapping error before the moves of each iteration of one run: element
// it - 1 belongs to iteration it. It holds every iteration, however many the
// run has, and no final error (that is MappingState::error).
using ErrorHistory = std::vector<Real6>;

}  // namespace core
