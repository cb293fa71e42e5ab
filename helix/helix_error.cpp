/*
 * Scores the layout against the distance table, which must be filled first, and shifts it by one
 * common offset, which leaves the distances behind that score the same but for rounding.
 */
#include "helix/helix_error.h"

#include "helix/helix_geometry.h"

namespace helix {

void ComputeError(HelixModel& model, int lastActive) {
  Extended sum = 0;
  for (int i = 0; i <= lastActive; ++i) {
    for (int j = 0; j < i; ++j) {
      const Extended D = model.distance[i][j];
      if (D == 0) continue;
      const Extended mismatch = D - PlaneDistance(model, i, j);
      sum += (mismatch * mismatch) / D;
    }
  }
  model.error = model.distanceSum == 0 ? 0 : sum / model.distanceSum;
}

void CentreOnPoint(HelixModel& model, int k, int lastActive) {
  if (k <= 0 || k > kPointCount) return;
  // Taken before the loop, which moves slot k - 1 as well.
  const Extended cx = model.position[k - 1].x - 0.5L;
  const Extended cy = model.position[k - 1].y - 0.5L;
  for (int i = 0; i <= lastActive; ++i) {
    model.position[i].x -= cx;
    model.position[i].y -= cy;
  }
}

}  // namespace helix
