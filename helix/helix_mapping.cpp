/*
 * Sequences a mapping run: prepare the slots, compute distances, move points, then score. Placing
 * the left-out point repeats the last three steps for slot 50 alone, on the layout an earlier run
 * left.
 */
#include "helix/helix_mapping.h"

#include "helix/helix_derivatives.h"
#include "helix/helix_error.h"
#include "helix/helix_geometry.h"

namespace helix {

void PrepareStart(HelixModel& model, const MappingSettings& settings) {
  BuildHelix(model);
  model.position = model.initialPosition;
  if (LeavesPointOut(settings)) MoveMissingPointToEnd(model, settings.missingPoint);
}

void RunHelixMapping(HelixModel& model, const MappingSettings& settings) {
  const int lastActive = LastActive(settings);
  ComputeInputDistances(model, lastActive);
  IteratePoints(model, settings, 0, kLastSlot);
  ComputeError(model, lastActive);
  CentreOnPoint(model, kCentrePoint, lastActive);
}

void PlaceMissingPoint(HelixModel& model, const MappingSettings& settings) {
  MappingSettings allPoints = settings;
  // Without this, IteratePoints would stop at slot 49 and the range starting at 50 would be empty.
  allPoints.createMissingPoint = 0;
  const int lastActive = LastActive(allPoints);
  PlanePoint& placed = model.position[kLastSlot];
  placed.x = NextRandom(model);
  placed.y = NextRandom(model);
  // The added point can change the largest distance, so the whole table is normalised anew.
  ComputeInputDistances(model, lastActive);
  IteratePoints(model, allPoints, kLastSlot, kLastSlot);
  ComputeError(model, lastActive);
}

}  // namespace helix
