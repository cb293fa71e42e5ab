#pragma once

#include "interactive/map_page.h"
#include "ui/app_state.h"

namespace batch::aminomap {

// The interactive page of the map that plot draws (MapFigureOf): the same
// points, groups and colours, each protein with its full identifier, its
// header line and what a UniProt-style header tells (organism, accession,
// entry name, taxon, gene), every text as the figures show it.
interactive::PageMap MapPageOf(const ui::AppState& state);

}  // namespace batch::aminomap
