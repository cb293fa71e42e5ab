#pragma once

#include <cstddef>
#include <vector>

#include "figure/map_figure.h"

namespace figure {

// Turns all points about the centre of the first `guides` of them so that
// those lie lengthwise across the page: their principal axis horizontal, the
// first of them left of the last. A turn, never a mirror: distances and the
// layout's handedness stay. Fewer than two guides, or guides without a
// longest direction, leave the points as they are.
void TurnLengthwise(std::vector<MapPoint>& points, std::size_t guides);

}  // namespace figure
