#pragma once

#include "figure/map_figure.h"
#include "helix/helix_model.h"

namespace batch::coilview {

// The figure of the layout: every slot the window draws as a marker labelled
// with the number of the helix point it holds (counted from 0, as the
// Settings dialog counts), the left-out point in slot 50 apart as a diamond
// while a point is left out; turned so that the mapped points lie
// lengthwise (figure::TurnLengthwise), point 0 on the left; a scale bar in
// the units the mapping works in (the largest helix distance is 1); the title
// gives the point count, the left-out point and the error.
figure::MapFigureInput HelixFigureOf(const helix::HelixModel& model,
                                     const helix::MappingSettings& settings);

}  // namespace batch::coilview
