#include "reference/random_data_set.h"

#include <array>
#include <random>
#include <string>

#include "core/numeric.h"

namespace testdata {

namespace {

// Rough natural abundances of the letters, in composition order, so that the
// fractions look like those of real proteins.
constexpr std::array<int, 20> kLetterWeights = {83, 14, 54, 68, 39, 71, 23, 59, 58, 97,
                                                24, 41, 47, 39, 55, 66, 54, 69, 11, 29};

void FillComposition(core::ProteinEntry& entry, std::mt19937& random) {
  std::discrete_distribution<int> letter(kLetterWeights.begin(), kLetterWeights.end());
  const int residues = std::uniform_int_distribution<int>(30, 800)(random);
  std::array<int, 20> counts{};
  for (int r = 0; r < residues; ++r) ++counts[letter(random)];
  for (int k = 0; k < 20; ++k)
    entry.composition[k] = static_cast<core::Extended>(counts[k]) / residues;
  entry.composition[core::kResidueCountIndex] = static_cast<core::Extended>(residues);
}

core::Extended UnitValue(std::mt19937& random) {
  return static_cast<core::Extended>(random()) / 4294967296.0L;
}

}  // namespace

core::DataSet RandomDataSet(int count, std::uint32_t seed, Degeneracies degeneracies) {
  core::DataSet data;
  std::mt19937 random(seed);
  data.count = static_cast<std::int16_t>(count);
  for (int slot = 0; slot < count; ++slot) {
    core::ProteinEntry& entry = data.slots[slot];
    entry.name = std::to_string(slot);
    FillComposition(entry, random);
    entry.x = UnitValue(random);
    entry.y = UnitValue(random);
    if (slot == 0) continue;
    std::uniform_int_distribution<int> earlier(0, slot - 1);
    // About one slot in five copies an earlier one; the copies differ from
    // their original in Y and the residue count, which the distance ignores.
    if (degeneracies.equalCompositions && random() % 5 == 0) {
      const core::ProteinEntry& original = data.slots[earlier(random)];
      for (int k = 0; k < 19; ++k) entry.composition[k] = original.composition[k];
    }
    if (degeneracies.coincidentPositions && random() % 5 == 0) {
      const core::ProteinEntry& original = data.slots[earlier(random)];
      entry.x = original.x;
      entry.y = original.y;
    }
  }
  return data;
}

}  // namespace testdata
