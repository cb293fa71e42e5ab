#pragma once

#include <cstdint>

#include "core/data_set.h"

namespace testdata {

// What a random set may hold besides plain proteins, to reach the floors of
// the two distances.
struct Degeneracies {
  bool equalCompositions = false;    // some slots copy another's first nineteen fractions
  bool coincidentPositions = false;  // some slots copy another's position
};

// Slots 0 to count - 1 filled as counting a random sequence fills them: each
// fraction a letter count divided by the residue count (so they sum to 1), the
// residue count at index 20, positions in [0, 1) as a scatter gives them. The
// same seed gives the same set; count is at most kMaxProteins + 1.
core::DataSet RandomDataSet(int count, std::uint32_t seed, Degeneracies degeneracies = {});

}  // namespace testdata
