#pragma once

#include <cstddef>

#include "core/data_set.h"
#include "core/mapping_state.h"
#include "core/numeric.h"

namespace fuzz {

// What every stored real of the program must be: finite and exactly a Real6
// value (rounding it again changes nothing).
bool IsStoredReal(core::Real6 value);

// Every real of every slot and of the projected points is a stored real;
// count and shownCount lie within 0..240 and names within 6 characters.
void CheckDataSetSound(const core::DataSet& data);

// The reals of the mapping state are stored reals.
void CheckStateSound(const core::MappingState& state);

// A composition as counting one sequence of at most maxResidues letters
// leaves it: a whole residue count r, and fractions that are the rounded
// quotients n / r of whole letter counts n adding up to r (all zero when r
// is 0).
void CheckCountedComposition(const core::ProteinEntry& entry, int maxResidues);

// Name, composition and position agree bit for bit.
bool SameEntry(const core::ProteinEntry& a, const core::ProteinEntry& b);

// count, shownCount and every slot agree.
bool SameSlots(const core::DataSet& a, const core::DataSet& b);

// Everything agrees, bit for bit.
bool SameDataSet(const core::DataSet& a, const core::DataSet& b);
bool SameState(const core::MappingState& a, const core::MappingState& b);

// What a sequence reader promises when it reads into slots start, start +
// 1, ... of the set `before`, from a file that holds `entries` entries: a
// sound set, count = start + as many entries as fit, shownCount = count, too
// many exactly when one does not fit, no slot outside those read touched and
// no position moved.
void CheckEntriesRead(const core::DataSet& data, const core::DataSet& before, int start,
                      std::size_t entries, bool tooMany);

// A set whose every slot is recognisable and different from the others, so
// that a change a reader should not have made shows.
core::DataSet MarkedDataSet();

}  // namespace fuzz
