#pragma once

#include "helix/helix_model.h"

namespace helix {

// The first half of Start: the helix in order, the starting layout copied
// into position, and with a point left out, that point moved to slot 50.
void PrepareStart(HelixModel& model, const MappingSettings& settings);

// The computation of Start, after PrepareStart: input distances, the passes
// over slots 0..lastActive, the error, and centring on point 25. A left-out
// point in slot 50 keeps its starting position.
void RunHelixMapping(HelixModel& model, const MappingSettings& settings);

// Places the point in slot 50 into the layout of slots 0..49, which stay
// where they are: a fresh random start (x, then y), the input distances over
// all 51 slots, the passes over slot 50 alone, and the error over all 51. It
// always works on all 51 slots, whatever `createMissingPoint` says; the window
// calls it only when a point is left out. The layout is not centred again.
void PlaceMissingPoint(HelixModel& model, const MappingSettings& settings);

}  // namespace helix
