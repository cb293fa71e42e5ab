/*
 * Turns sets of points and checks that the leading ones, the guides, end up level from left to
 * right while the shape stays as it was. The points are changed in place, so each test keeps a
 * copy to compare with.
 */
#include "figure/layout_turn.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using figure::MapPoint;

double Distance(const MapPoint& a, const MapPoint& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Positive when a, b, c go anticlockwise.
double Turning(const MapPoint& a, const MapPoint& b, const MapPoint& c) {
  // This is twice the signed area of the triangle, so its sign flips in a mirror image.
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

TEST(TurnLengthwiseTest, TheGuidesLieAcrossFirstOnTheLeftAndNothingIsMirrored) {
  // Points along a line falling steeply to the right of the first, plus one
  // beside it that is not a guide.
  for (const double angle : {1.2, -2.0, 2.9}) {
    std::vector<MapPoint> points;
    for (int i = 0; i < 5; ++i)
      points.push_back({1 + i * std::cos(angle), 2 + i * std::sin(angle), "", 0, {}});
    // One unit from the first point, at a right angle to the line, so it shows on which side the
    // shape lies.
    points.push_back({1 - std::sin(angle), 2 + std::cos(angle), "", 0, {}});
    const std::vector<MapPoint> before = points;
    figure::TurnLengthwise(points, 5);
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(points[i].y, points[0].y, 1e-12) << angle;
    EXPECT_LT(points[0].x, points[4].x);
    for (std::size_t i = 0; i < points.size(); ++i)
      for (std::size_t j = 0; j < points.size(); ++j)
        EXPECT_NEAR(Distance(points[i], points[j]), Distance(before[i], before[j]), 1e-12);
    // Equal distances alone would also hold for a mirrored shape. A positive product means the
    // turning sense was kept.
    EXPECT_GT(Turning(before[0], before[4], before[5]) * Turning(points[0], points[4], points[5]),
              0);
  }
}

TEST(TurnLengthwiseTest, TooFewGuidesOrNoLongestDirectionLeaveThePoints) {
  const std::vector<MapPoint> square{
      {0, 0, "", 0, {}}, {1, 0, "", 0, {}}, {1, 1, "", 0, {}}, {0, 1, "", 0, {}}};
  // None or one guide gives no direction, four corners of a square spread equally in all
  // directions, and nine are more than the points there are.
  for (const std::size_t guides : {0u, 1u, 4u, 9u}) {
    std::vector<MapPoint> points = square;
    figure::TurnLengthwise(points, guides);
    for (std::size_t i = 0; i < points.size(); ++i) {
      EXPECT_EQ(points[i].x, square[i].x);
      EXPECT_EQ(points[i].y, square[i].y);
    }
  }
}

}  // namespace
