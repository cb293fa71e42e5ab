#pragma once

#include <vector>

#include "figure/figure.h"

namespace figure {

struct LabelRequest {
  double x = 0, y = 0;      // the marker's centre
  double markerRadius = 0;  // half the marker's side
  TextSize size;            // of the label's text
};

struct PlacedLabel {
  Box box;
  bool moved = false;  // away from the marker's side: the label wants a leader line
};

// Each label takes one of the candidate positions on rings around its marker
// (beside, above, below, the diagonals and the directions between, nearest
// ring first, the rings farther apart for taller labels). A greedy start
// gives each label in turn the position that costs least against those
// placed before it; a seeded annealing search (the same result every time)
// then lowers the whole cost: boxes over other labels (and the room kept
// round them), over markers and outside bounds, leader lines through labels
// or markers, leader lines that cross, and a little for each ring farther
// out. Not optimal, but every label is placed.
std::vector<PlacedLabel> PlaceLabels(const std::vector<LabelRequest>& labels, const Box& bounds);

// The point where a leader line from the marker meets the label's box.
struct Point {
  double x = 0, y = 0;
};
Point NearestPointOf(const Box& box, double x, double y);

}  // namespace figure
