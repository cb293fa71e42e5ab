/*
 * Sums the guides' squares and products about their centre, derives their principal axis from
 * these, and rotates every point about that centre.
 */
#include "figure/layout_turn.h"

#include <cmath>

namespace figure {

void TurnLengthwise(std::vector<MapPoint>& points, std::size_t guides) {
  if (guides < 2 || guides > points.size()) return;
  const double n = static_cast<double>(guides);
  double cx = 0, cy = 0;
  for (std::size_t i = 0; i < guides; ++i) {
    cx += points[i].x;
    cy += points[i].y;
  }
  cx /= n;
  cy /= n;
  double xx = 0, yy = 0, xy = 0;
  for (std::size_t i = 0; i < guides; ++i) {
    const double dx = points[i].x - cx, dy = points[i].y - cy;
    xx += dx * dx;
    yy += dy * dy;
    xy += dx * dy;
  }
  // Equal spread without correlation has no longest direction, as with a square's corners;
  // coinciding guides also stop here.
  if (xx == yy && xy == 0) return;
  // The principal axis's angle; turning by its negative lays it along x.
  const double axis = 0.5 * std::atan2(2 * xy, xx - yy);
  double c = std::cos(-axis), s = std::sin(-axis);
  const auto TurnedX = [&](const MapPoint& p) { return c * (p.x - cx) - s * (p.y - cy); };
  // Negating both c and s adds a half turn, so the ends swap without mirroring.
  if (TurnedX(points[guides - 1]) < TurnedX(points[0])) {
    c = -c;
    s = -s;
  }
  for (MapPoint& p : points) {
    const double dx = p.x - cx, dy = p.y - cy;
    p.x = cx + c * dx - s * dy;
    p.y = cy + s * dx + c * dy;
  }
}

}  // namespace figure
