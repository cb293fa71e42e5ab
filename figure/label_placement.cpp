#include "figure/label_placement.h"

#include <algorithm>
#include <array>
#include <limits>

namespace figure {

namespace {

constexpr int kRings = 4;
constexpr double kGap = 2;           // between marker and label on the nearest ring
constexpr double kRingStep = 14;     // how much farther each further ring lies
constexpr double kRingPenalty = 12;  // overlap, in square pixels, a farther ring must save
// Room kept free around other markers, so that a label is not read as theirs.
constexpr double kClearance = 6;

// The eight positions of a ring at distance d from the marker's edge.
std::array<Box, 8> Candidates(const LabelRequest& label, double d) {
  const double w = label.size.width;
  const double h = label.size.height;
  const double r = label.markerRadius + d;
  const double x = label.x;
  const double y = label.y;
  const double diagonal = label.markerRadius + d * 0.7;
  return {{
      {x + r, y - h / 2, w, h},                    // right
      {x - r - w, y - h / 2, w, h},                // left
      {x + diagonal, y - diagonal - h, w, h},      // above right
      {x + diagonal, y + diagonal, w, h},          // below right
      {x - diagonal - w, y - diagonal - h, w, h},  // above left
      {x - diagonal - w, y + diagonal, w, h},      // below left
      {x - w / 2, y - r - h, w, h},                // above
      {x - w / 2, y + r, w, h},                    // below
  }};
}

double OutsideArea(const Box& box, const Box& bounds) {
  return box.width * box.height - OverlapArea(box, bounds);
}

}  // namespace

std::vector<PlacedLabel> PlaceLabels(const std::vector<LabelRequest>& labels, const Box& bounds) {
  std::vector<Box> markers;
  markers.reserve(labels.size());
  for (const LabelRequest& label : labels) {
    const double r = label.markerRadius + kClearance;
    markers.push_back({label.x - r, label.y - r, 2 * r, 2 * r});
  }
  std::vector<PlacedLabel> placed;
  placed.reserve(labels.size());
  for (const LabelRequest& label : labels) {
    double best = std::numeric_limits<double>::infinity();
    PlacedLabel choice;
    for (int ring = 0; ring < kRings; ++ring) {
      for (const Box& box : Candidates(label, kGap + ring * kRingStep)) {
        double cost = ring * kRingPenalty + 4 * OutsideArea(box, bounds);
        for (const PlacedLabel& other : placed) cost += OverlapArea(box, other.box);
        for (std::size_t m = 0; m < markers.size(); ++m)
          if (m != placed.size()) cost += 2 * OverlapArea(box, markers[m]);
        if (cost < best) {
          best = cost;
          choice = {box, ring > 0};
        }
      }
    }
    placed.push_back(choice);
  }
  return placed;
}

Point NearestPointOf(const Box& box, double x, double y) {
  return {std::clamp(x, box.left, box.right()), std::clamp(y, box.top, box.bottom())};
}

}  // namespace figure
