#include "core/position_generator.h"

namespace core {

Extended PositionGenerator::Next() {
  seed_ = seed_ * 134775813u + 1u;
  // The seed read as signed, shifted into [0, 2^32): its top bit inverted.
  return static_cast<Extended>(seed_ ^ 0x80000000u) / 4294967296.0L;
}

void ScatterPositions(DataSet& data, PositionGenerator& generator, int first, int last) {
  for (int slot = first; slot <= last; ++slot) {
    data.slots[slot].x = generator.Next();
    data.slots[slot].y = generator.Next();
  }
}

}  // namespace core
