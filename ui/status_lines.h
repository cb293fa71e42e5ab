#pragma once

#include <array>
#include <string>

#include "ui/app_state.h"

namespace ui {

struct StatusLine {
  int x = 0;
  int y = 0;
  std::string text;
};

// The four lines at the top of the picture: iterations, proteins, previous
// error and error, each at its canvas point.
std::array<StatusLine, 4> StatusLines(const AppState& state);

}  // namespace ui
