/*
 * Checks the geometry of label placement on plain boxes and markers: the shared area of two boxes,
 * where labels go around their markers, and where a leader line meets a box. Placement takes a
 * whole list of requests and returns one box for each in the same order, so that labels can make
 * way for each other. The crowded case is judged by summed overlap, not by exact positions.
 */
#include "figure/label_placement.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using figure::Box;
using figure::LabelRequest;

TEST(OverlapAreaTest, SharedAreaOfTwoBoxes) {
  struct Case {
    // A box is left, top, width and height: {5, 5, 10, 10} ends at (15, 15) and shares the square
    // from 5 to 10 with the first.
    Box a, b;
    double area;
  };
  for (const Case& c : std::vector<Case>{
           {{0, 0, 10, 10}, {5, 5, 10, 10}, 25},
           {{0, 0, 10, 10}, {10, 0, 5, 5}, 0},  // touching edges share nothing
           {{0, 0, 10, 10}, {2, 3, 4, 5}, 20},  // inside
           {{0, 0, 10, 10}, {-5, 20, 30, 1}, 0},
       }) {
    EXPECT_EQ(figure::OverlapArea(c.a, c.b), c.area);
    EXPECT_EQ(figure::OverlapArea(c.b, c.a), c.area);
  }
}

const Box kBounds{0, 0, 1000, 800};

TEST(PlaceLabelsTest, ALoneLabelSitsRightOfItsMarker) {
  const auto placed = figure::PlaceLabels({{500, 400, 4, {40, 12}}}, kBounds);
  ASSERT_EQ(placed.size(), 1u);
  // The marker ends at 500 + 4 = 504, and a height of 12 centred on 400 starts at 394.
  EXPECT_GT(placed[0].box.left, 504);
  EXPECT_LT(placed[0].box.left, 510);
  EXPECT_EQ(placed[0].box.top, 394);
  EXPECT_FALSE(placed[0].moved);
}

TEST(PlaceLabelsTest, AtTheEdgeALabelTurnsInwards) {
  // To the right of this marker the label would end past 995 + 4 + 40 = 1039.
  const auto placed = figure::PlaceLabels({{995, 400, 4, {40, 12}}}, kBounds);
  EXPECT_LE(placed[0].box.right(), 1000);
  EXPECT_GE(placed[0].box.left, 0);
}

double TotalOverlap(const std::vector<figure::PlacedLabel>& placed,
                    const std::vector<LabelRequest>& labels) {
  double total = 0;
  for (std::size_t i = 0; i < placed.size(); ++i) {
    for (std::size_t j = i + 1; j < placed.size(); ++j)
      total += figure::OverlapArea(placed[i].box, placed[j].box);
    // Each label is measured against every marker, its own included.
    for (const LabelRequest& m : labels)
      total += figure::OverlapArea(placed[i].box, {m.x - m.markerRadius, m.y - m.markerRadius,
                                                   2 * m.markerRadius, 2 * m.markerRadius});
  }
  return total;
}

TEST(PlaceLabelsTest, CrowdedMarkersGetLabelsThatDoNotOverlapAndLeadersWhereMoved) {
  // Eight markers in a tight row: the beside positions run into each other.
  std::vector<LabelRequest> labels;
  // The centres are 10 apart, so a 42-pixel label beside one marker runs over the next four.
  for (int i = 0; i < 8; ++i) labels.push_back({400.0 + 10 * i, 400, 4, {42, 12}});
  const auto placed = figure::PlaceLabels(labels, kBounds);
  ASSERT_EQ(placed.size(), labels.size());
  // A farther ring is taken only when it saves more than a sliver.
  const double overlap = TotalOverlap(placed, labels);
  EXPECT_LT(overlap, 20);
  int moved = 0;
  for (const auto& label : placed) moved += label.moved ? 1 : 0;
  EXPECT_GT(moved, 0);

  // Each label in its first choice, ignoring the others, would overlap a lot.
  std::vector<figure::PlacedLabel> alone;
  for (const LabelRequest& label : labels)
    alone.push_back(figure::PlaceLabels({label}, kBounds).front());
  // The added 1000 keeps the demand meaningful when the overlap is 0.
  EXPECT_GT(TotalOverlap(alone, labels), 50 * overlap + 1000);
}

TEST(PlaceLabelsTest, NearestPointOfABoxForALeaderLine) {
  const Box box{10, 20, 30, 10};
  const auto p = figure::NearestPointOf(box, 0, 0);
  EXPECT_EQ(p.x, 10);
  EXPECT_EQ(p.y, 20);
  const auto q = figure::NearestPointOf(box, 25, 50);
  // The box spans 10 to 40 across and 20 to 30 down: 25 already lies inside and stays, while 50 is
  // brought back to 30.
  EXPECT_EQ(q.x, 25);
  EXPECT_EQ(q.y, 30);
}

}  // namespace
