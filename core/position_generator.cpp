#include "core/position_generator.h"

namespace core {

void ScatterPositions(DataSet& data, PositionGenerator& generator, int first, int last) {
  for (int slot = first; slot <= last; ++slot) {
    data.slots[slot].x = generator.Next();
    data.slots[slot].y = generator.Next();
  }
}

}  // namespace core
