/*
 * Holds the font sizes and the box overlap that layouts use to weigh collisions.
 */
#include "figure/figure.h"

#include <algorithm>

namespace figure {

double FontPixels(FontRole role) { return role == FontRole::Title ? 32 : 30; }

double OverlapArea(const Box& a, const Box& b) {
  const double width = std::min(a.right(), b.right()) - std::max(a.left, b.left);
  const double height = std::min(a.bottom(), b.bottom()) - std::max(a.top, b.top);
  // Both extents must be positive: for boxes apart diagonally two negatives would multiply to a
  // false overlap.
  return width > 0 && height > 0 ? width * height : 0.0;
}

}  // namespace figure
