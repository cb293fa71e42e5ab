/*
 * Fills the model's starting state from its own random stream; later draws continue that stream,
 * so the order of calls decides their values.
 */
#include "helix/helix_model.h"

#include "helix/helix_geometry.h"

namespace helix {

Extended NextRandom(HelixModel& model) { return model.random.Next(); }

void InitialiseModel(HelixModel& model) {
  BuildHelix(model);
  for (int i = 0; i < kPointCount; ++i) {
    PlanePoint start;
    start.x = NextRandom(model);
    start.y = NextRandom(model);
    model.initialPosition[i] = start;
    model.position[i] = start;
  }
}

}  // namespace helix
