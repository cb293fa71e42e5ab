#pragma once

#include <optional>

#include "core/numeric.h"
#include "resources/aminomap/aminomap_dialogs.h"

namespace ui {

struct SlotRange {
  int from = 0;
  int to = 0;  // inclusive
};

// The structural class marked on the map.
struct ClusterSelection {
  bool shown = false;
  int choice = 0;  // 1..4; 0 until the dialog is first confirmed
  SlotRange range1;
  std::optional<SlotRange> range2;
  core::Real6 median;
};

// What the Paint Cluster dialog shows next time; changed only by OK.
using ClusterDialogState = resources::aminomap::ClusterTransfer;

}  // namespace ui
