#pragma once

#include <string>

#include "figure/map_figure.h"
#include "ui/app_state.h"

namespace batch::aminomap {

// The figure of the map the window shows: the shownCount proteins by name in
// the colours of the class table, or of the protein groups when there are
// any (proteins in none grey); the results points while they are shown and
// the sequence being placed while placing, each with its number.
figure::MapFigureInput MapFigureOf(const ui::AppState& state);

// "FILE: N proteins, K iterations, error E".
std::string MapTitle(const ui::AppState& state);

}  // namespace batch::aminomap
