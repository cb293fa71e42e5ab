#pragma once

#include <QWidget>
#include <utility>
#include <vector>

#include "platform/qt/dialog_units.h"
#include "resources/resource_types.h"

namespace platform::qt {

// The width in pixels a control needs to show all of its text: a label its
// text on one line, a button its caption inside its margins, a check box or
// radio button its indicator and caption, an edit as many of the widest digit
// as its limit lets in; 0 for frames, icons and list boxes, whose lines are
// data of any width and scroll.
int NeededWidth(const QWidget& widget, const resources::ControlTemplate& control);

using PlacedControl = std::pair<QWidget*, const resources::ControlTemplate*>;

// The dialog's base units: the font's, enlarged evenly in both directions as
// far as the neediest control asks. Every text then shows in full, and the
// layout keeps its proportions: the templates were drawn for a narrower font.
DialogBaseUnits FittingBaseUnits(DialogBaseUnits font, const std::vector<PlacedControl>& controls);

}  // namespace platform::qt
