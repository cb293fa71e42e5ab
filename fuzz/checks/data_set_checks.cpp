#include "checks/data_set_checks.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

#include "checks/fuzz_check.h"

namespace fuzz {

namespace {

std::uint64_t Bits(core::Real6 value) { return std::bit_cast<std::uint64_t>(value.value()); }

}  // namespace

bool IsStoredReal(core::Real6 value) {
  const double v = value.value();
  return std::isfinite(v) && core::Real6::Round(v) == v;
}

void CheckDataSetSound(const core::DataSet& data) {
  Check(data.count >= 0 && data.count <= core::kMaxProteins, "count within 0..240");
  Check(data.shownCount >= 0 && data.shownCount <= core::kMaxProteins, "shownCount within 0..240");
  Check(data.projectedCount >= 0 && data.projectedCount <= core::kProjectedCapacity,
        "projectedCount within the table");
  for (const core::ProteinEntry& entry : data.slots) {
    Check(entry.name.size() <= core::kNameLength, "a name of at most 6 characters");
    for (const core::Real6 value : entry.composition)
      Check(IsStoredReal(value), "a composition value is a stored real");
    Check(IsStoredReal(entry.x) && IsStoredReal(entry.y), "a position is a stored real");
  }
  for (const core::PlanePoint& point : data.projectedPoints)
    Check(IsStoredReal(point.x) && IsStoredReal(point.y), "a projected point is a stored real");
}

void CheckStateSound(const core::MappingState& state) {
  Check(IsStoredReal(state.error) && IsStoredReal(state.previousError) &&
            IsStoredReal(state.normalisingSum),
        "the mapping state holds stored reals");
}

void CheckCountedComposition(const core::ProteinEntry& entry, int maxResidues) {
  const double residues = entry.composition[core::kResidueCountIndex].value();
  Check(residues >= 0 && residues <= maxResidues && residues == std::floor(residues),
        "the residue count is a whole number within the sequence text's length");
  long long total = 0;
  for (int k = 0; k < core::kResidueCountIndex; ++k) {
    const double fraction = entry.composition[k].value();
    if (residues == 0) {
      Check(fraction == 0, "no counted letter gives zero fractions");
      continue;
    }
    const long long letters = std::llround(fraction * residues);
    Check(letters >= 0 && letters <= residues, "a letter count within the residue count");
    const core::Real6 expected =
        static_cast<core::Extended>(letters) / static_cast<core::Extended>(residues);
    Check(Bits(expected) == Bits(entry.composition[k]),
          "a fraction is the rounded quotient of whole counts");
    total += letters;
  }
  Check(residues == 0 || total == static_cast<long long>(residues),
        "the letter counts add up to the residue count");
}

bool SameEntry(const core::ProteinEntry& a, const core::ProteinEntry& b) {
  if (a.name != b.name || Bits(a.x) != Bits(b.x) || Bits(a.y) != Bits(b.y)) return false;
  for (int k = 0; k < core::kCompositionSize; ++k)
    if (Bits(a.composition[k]) != Bits(b.composition[k])) return false;
  return true;
}

void CheckEntriesRead(const core::DataSet& data, const core::DataSet& before, int start,
                      std::size_t entries, bool tooMany) {
  CheckDataSetSound(data);
  const std::size_t room = static_cast<std::size_t>(core::kMaxProteins - start);
  Check(data.count >= start &&
            static_cast<std::size_t>(data.count - start) == std::min(entries, room),
        "every entry that fits is read");
  Check(data.shownCount == data.count, "shownCount is count after a load");
  Check(tooMany == (entries > room), "too many exactly when an entry does not fit");
  for (int slot = 0; slot < core::kSlotCount; ++slot) {
    const core::ProteinEntry& entry = data.slots[slot];
    const core::ProteinEntry& old = before.slots[slot];
    if (slot < start || slot >= data.count)
      Check(SameEntry(entry, old), "a slot outside the entries read is untouched");
    else
      Check(entry.x == old.x && entry.y == old.y, "reading moves no position");
  }
}

bool SameSlots(const core::DataSet& a, const core::DataSet& b) {
  if (a.count != b.count || a.shownCount != b.shownCount) return false;
  for (int slot = 0; slot < core::kSlotCount; ++slot)
    if (!SameEntry(a.slots[slot], b.slots[slot])) return false;
  return true;
}

bool SameDataSet(const core::DataSet& a, const core::DataSet& b) {
  if (!SameSlots(a, b) || a.fileName != b.fileName || a.placingMode != b.placingMode ||
      a.placedNumber != b.placedNumber || a.placedHeader != b.placedHeader ||
      a.projectedCount != b.projectedCount || a.showProjected != b.showProjected)
    return false;
  for (int i = 0; i < core::kProjectedCapacity; ++i)
    if (Bits(a.projectedPoints[i].x) != Bits(b.projectedPoints[i].x) ||
        Bits(a.projectedPoints[i].y) != Bits(b.projectedPoints[i].y))
      return false;
  return true;
}

bool SameState(const core::MappingState& a, const core::MappingState& b) {
  return a.iterationCount == b.iterationCount && Bits(a.error) == Bits(b.error) &&
         Bits(a.previousError) == Bits(b.previousError) &&
         Bits(a.normalisingSum) == Bits(b.normalisingSum);
}

core::DataSet MarkedDataSet() {
  core::DataSet data;
  for (int slot = 0; slot < core::kSlotCount; ++slot) {
    core::ProteinEntry& entry = data.slots[slot];
    entry.name = "old" + std::to_string(slot % 1000);
    entry.composition[slot % core::kCompositionSize] = static_cast<core::Extended>(slot) + 0.5L;
    entry.x = static_cast<core::Extended>(slot) / 256.0L;
    entry.y = 1.0L - entry.x;
  }
  data.count = core::kMaxProteins;
  data.shownCount = core::kMaxProteins;
  data.fileName = "before.map";
  data.placingMode = true;
  data.placedNumber = 7;
  data.placedHeader = ">before";
  data.projectedCount = 3;
  data.showProjected = true;
  for (int i = 0; i < core::kProjectedCapacity; ++i)
    data.projectedPoints[i] = {static_cast<core::Extended>(i), -static_cast<core::Extended>(i)};
  return data;
}

}  // namespace fuzz
