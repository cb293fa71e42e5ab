#pragma once

#include <string>

#include "helix/helix_model.h"
#include "helix/window/view_geometry.h"
#include "platform/canvas.h"
#include "platform/shell.h"

namespace helix {

// The error with 6 decimals, then " - Final Error": "0.000000 - Final Error".
std::string ErrorLine(const HelixModel& model);

// The whole picture: the error line at (10, 0), the frame round the unit
// square, a red numbered marker for each slot 0..lastActive and, with a point
// left out, a thin black marker without number for slot 50, whose place goes
// to pendingMarker. Shapes beyond the 16-bit drawing range are left out.
void PaintHelixView(const HelixModel& model, const MappingSettings& settings,
                    const ViewGeometry& view, PlanePoint& pendingMarker, platform::Canvas& canvas);

// Shows a freshly placed slot 50 without a repaint, straight onto the client
// area at its scroll position, as a repaint would place it: a white marker
// over pendingMarker, a beep, the new error line, a dark red marker at slot
// 50. Nothing else is drawn.
void DrawProjectedPoint(const HelixModel& model, const ViewGeometry& view,
                        const PlanePoint& pendingMarker, platform::Shell& shell);

}  // namespace helix
