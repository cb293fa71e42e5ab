#pragma once

#include "helix/helix_model.h"

namespace helix {

// error = (sum over pairs j < i <= lastActive of (D - d)^2 / D) / distanceSum.
// A pair whose input distance is 0 adds nothing; with a zero distanceSum
// (no such pair at all) the error is 0.
void ComputeError(HelixModel& model, int lastActive);

// Moves slots 0..lastActive so that slot k - 1 (k counted from 1) lands on
// (0.5, 0.5). A k outside 1..51 moves nothing.
void CentreOnPoint(HelixModel& model, int k, int lastActive);

}  // namespace helix
