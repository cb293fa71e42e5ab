#pragma once

#include <optional>
#include <string>

#include "core/data_set.h"
#include "platform/canvas.h"
#include "ui/placed_on_screen.h"
#include "ui/view_state.h"

namespace ui {

// A number drawn with a marker, its top-left corner drop pixels below the
// marker's centre.
struct MarkerLabel {
  std::string text;
  int drop = 0;
};

// The square marker of a slot, in the picture and in the progress of placing
// alike: the label first, if any, then a white square outlined in the
// palette colour with a pen markerSize wide, released after it. Nothing of it
// is drawn when the square does not fit the drawing range.
// Gives the square's centre, or nothing when it was not drawn.
std::optional<CanvasPoint> DrawMarker(const ViewState& view, const core::ProteinEntry& entry,
                                      int colour, const MarkerLabel* label,
                                      platform::Canvas& canvas);

// Fills all a marker centred there covered, its pen included, with the white
// background.
void EraseMarker(const ViewState& view, CanvasPoint centre, platform::Canvas& canvas);

}  // namespace ui
