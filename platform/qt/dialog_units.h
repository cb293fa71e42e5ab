#pragma once

#include <QFont>
#include <QRect>

#include "resources/resource_types.h"

namespace platform::qt {

// A dialog font's base units: the average width of its letters and its
// character height, in pixels. A dialog unit is a quarter of the first
// horizontally and an eighth of the second vertically.
struct DialogBaseUnits {
  int x = 0;
  int y = 0;
};

DialogBaseUnits BaseUnitsOf(const QFont& font);

// Dialog units to pixels, rounded to nearest.
QRect DialogUnitsToPixels(DialogBaseUnits units, int x, int y, int width, int height);

// The template's font: "Helv" and other names as a sans face of that point
// size; no name means the default font.
QFont DialogFont(const resources::DialogTemplate& dialog);

}  // namespace platform::qt
