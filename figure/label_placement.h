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

// Greedy placement: each label in turn takes, among candidate positions on
// rings around its marker (beside, above, below and the diagonals, nearest
// ring first, the rings farther apart for taller labels), the one whose box
// overlaps the labels already placed, every marker and the outside of bounds
// least; a farther ring must save more than a little overlap to be taken.
// A few more passes then place each label again among all the others. Not
// optimal, but every label is placed.
std::vector<PlacedLabel> PlaceLabels(const std::vector<LabelRequest>& labels, const Box& bounds);

// The point where a leader line from the marker meets the label's box.
struct Point {
  double x = 0, y = 0;
};
Point NearestPointOf(const Box& box, double x, double y);

}  // namespace figure
