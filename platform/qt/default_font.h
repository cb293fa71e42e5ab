#pragma once

#include <QFont>

namespace platform::qt {

// The platform's default font: a clear sans face whose lines are 16 pixels
// high, like the old system font. Sized in pixels so that a picture comes out
// the same on every screen and in files.
QFont DefaultFont();

}  // namespace platform::qt
