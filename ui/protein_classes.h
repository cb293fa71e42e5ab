#pragma once

#include <optional>

#include "ui/cluster_state.h"

namespace ui {

// The four structural classes are known only by slot: the program has fixed
// layouts for 64 and for 202 proteins and a default one for any other count.
// The marker colours and the cluster display use the same groups.

inline constexpr int kClassCount = 4;  // 1 alpha, 2 beta, 3 alpha+beta, 4 alpha/beta

struct ClassRanges {
  SlotRange range1;
  std::optional<SlotRange> range2;
};

// The member slots of class choice (1..4) in the layout for n proteins.
ClassRanges ClassMembers(int choice, int n);

// Palette index of a slot's marker among n proteins: red, magenta, blue and
// green for classes 1 to 4; in the default layout, slots of no class are dark
// yellow (120..128) or dark cyan (193 and above).
int MarkerColour(int slot, int n);

}  // namespace ui
