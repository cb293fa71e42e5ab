#include "core/distances.h"

namespace core {

namespace {

constexpr int kDistanceComponents = 19;  // A to W; Y and the residue count are left out
constexpr Extended kSquaredCompositionFloor = 1e-30L;

}  // namespace

Real6 CompositionDistance(const DataSet& data, int i, int j) {
  // The sum stays unrounded until the root is returned.
  Extended sum = 0.0L;
  if (i != j) {
    const auto& a = data.slots[i].composition;
    const auto& b = data.slots[j].composition;
    for (int k = 0; k < kDistanceComponents; ++k) {
      const Extended difference = a[k] - b[k];
      sum += difference * difference;
    }
  }
  if (sum == 0.0L) sum = kSquaredCompositionFloor;
  const Real6 distance = std::sqrt(sum);
  // A sum too small for its root to be held would make the distance 0, which
  // the mapping divides by: such slots count as equal.
  if (distance == Real6()) return std::sqrt(kSquaredCompositionFloor);
  return distance;
}

Real6 MapDistance(const DataSet& data, int i, int j) {
  const ProteinEntry& a = data.slots[i];
  const ProteinEntry& b = data.slots[j];
  return MapDistanceFromOffsets(a.x - b.x, a.y - b.y);
}

}  // namespace core
