#pragma once

#include "helix/helix_model.h"

namespace helix {

// Slots 0..50 get the helix points in order: t = (i * sqrt 2) / 2, then
// (cos t, sin t, t). The spare slot is not touched.
void BuildHelix(HelixModel& model);

// Slots 0..49 get the helix without point m, slot 50 gets point m; the spare
// slot keeps a copy of what slot m held before. The window passes m within
// 0..50; any other m leaves the helix in plain order (as m = 50 does) and
// indexes nothing.
void MoveMissingPointToEnd(HelixModel& model, int m);

// Euclidean distances of two helix slots in space and of two slots of the
// current layout on the plane.
Extended HelixDistance(const HelixModel& model, int i, int j);
Extended PlaneDistance(const HelixModel& model, int i, int j);

// distance[i][j] for i, j in 0..lastActive, divided by their largest value,
// and distanceSum over the pairs j < i. Coincident helix slots, which the
// helix never has, would leave a zero maximum: the table then stays
// unnormalised (all zero) rather than divided by zero.
void ComputeInputDistances(HelixModel& model, int lastActive);

}  // namespace helix
