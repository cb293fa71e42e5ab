/*
 * Builds the helix in space, reorders it when a point is left out, and turns it into the
 * normalised distance table that the layout on the plane is measured against. The table follows
 * the slot order, so it has to be computed after any reordering.
 */
#include "helix/helix_geometry.h"

#include <cmath>

namespace helix {

void BuildHelix(HelixModel& model) {
  for (int i = 0; i < kPointCount; ++i) {
    const Extended t = (i * std::sqrt(2.0L)) / 2.0L;
    model.helix[i] = SpacePoint{std::cos(t), std::sin(t), t};
  }
}

void MoveMissingPointToEnd(HelixModel& model, int m) {
  const bool inRange = m >= 0 && m <= kLastSlot;
  // Saved before the rebuild, so slot m must already hold point m, as it does after BuildHelix.
  if (inRange) model.helix[kSpareSlot] = model.helix[m];
  BuildHelix(model);
  if (!inRange) return;
  // The last round copies the spare slot into slot 50. With m = 27, slots 27..49 get points 28..50
  // and slot 50 gets point 27.
  for (int k = m; k <= kLastSlot; ++k) model.helix[k] = model.helix[k + 1];
}

Extended HelixDistance(const HelixModel& model, int i, int j) {
  const SpacePoint& a = model.helix[i];
  const SpacePoint& b = model.helix[j];
  const Extended dx = a.x - b.x;
  const Extended dy = a.y - b.y;
  const Extended dz = a.z - b.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

Extended PlaneDistance(const HelixModel& model, int i, int j) {
  const PlanePoint& a = model.position[i];
  const PlanePoint& b = model.position[j];
  const Extended dx = a.x - b.x;
  const Extended dy = a.y - b.y;
  return std::sqrt(dx * dx + dy * dy);
}

void ComputeInputDistances(HelixModel& model, int lastActive) {
  model.distanceSum = 0;
  Extended maximum = 0;
  for (int i = 0; i <= lastActive; ++i) {
    for (int j = 0; j <= lastActive; ++j) {
      model.distance[i][j] = HelixDistance(model, i, j);
      if (model.distance[i][j] > maximum) maximum = model.distance[i][j];
    }
  }
  if (maximum > 0) {
    for (int i = 0; i <= lastActive; ++i) {
      for (int j = 0; j <= lastActive; ++j) model.distance[i][j] /= maximum;
    }
  }
  // Summed after the division, so that the sum is on the same scale as the table.
  for (int i = 0; i <= lastActive; ++i) {
    for (int j = 0; j < i; ++j) model.distanceSum += model.distance[i][j];
  }
}

}  // namespace helix
