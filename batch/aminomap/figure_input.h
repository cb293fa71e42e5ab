#pragma once

#include <string>

#include "figure/map_figure.h"
#include "ui/app_state.h"

namespace batch::aminomap {

// The figure of the map the window shows: the shownCount proteins by name,
// grouped by the class table (in the groups' colour-blind-safe colours, not
// the window's) or by the protein groups when there are any (proteins in
// none grey); the results points while they are shown and the sequence being
// placed while placing, each with its number; a canvas as tall as the layout
// needs and a scale bar in composition distance.
figure::MapFigureInput MapFigureOf(const ui::AppState& state);

// "FILE: N proteins, K iterations, error E".
std::string MapTitle(const ui::AppState& state);

}  // namespace batch::aminomap
