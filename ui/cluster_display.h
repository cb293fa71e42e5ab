#pragma once

#include "core/data_set.h"
#include "platform/canvas.h"
#include "ui/cluster_state.h"
#include "ui/view_state.h"

namespace ui {

// The median of the plane distances between members of the chosen class:
// every pair inside range1 and every pair inside range2 (none across them),
// each distance as its nine-decimal text, the texts in byte order, the one
// at position n / 2 read back. Sets shown on.
void ComputeClusterMedian(const core::DataSet& data, ClusterSelection& cluster);

// A light grey disc of diameter median around every member, without
// outline; leaves the default pen and the white brush selected.
void PaintClusterDiscs(const core::DataSet& data, const ClusterSelection& cluster,
                       const ViewState& view, platform::Canvas& canvas);

}  // namespace ui
