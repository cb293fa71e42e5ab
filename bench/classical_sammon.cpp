/*
 * Moves the points of a planar layout so that their distances approach the targets in dStar. Each
 * iteration measures the error of the current layout, then steps every point along both axes by
 * gradient over curvature, and writes the result to a second layout that is swapped in at the end.
 */
#include "classical_sammon.h"

#include <cmath>
#include <cstddef>

namespace classical {

namespace {

constexpr double kTiny = 1e-10;  // keeps coincident points from dividing by zero

double Distance(const Layout& l, std::size_t i, std::size_t j) {
  const double dx = l.x[i] - l.x[j];
  const double dy = l.y[i] - l.y[j];
  const double d = std::sqrt(dx * dx + dy * dy);
  return d < kTiny ? kTiny : d;
}

}  // namespace

double RunSammon(Layout& layout, const std::vector<double>& dStar, int iterations,
                 double learningFactor) {
  const std::size_t n = layout.x.size();
  // Sums each pair once, from the lower triangle; it scales the error and the derivatives.
  double c = 0.0;
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = 0; j < i; ++j) c += dStar[i * n + j];
  Layout next = layout;
  double error = 0.0;
  for (int it = 0; it < iterations; ++it) {
    error = 0.0;
    for (std::size_t i = 0; i < n; ++i)
      for (std::size_t j = 0; j < i; ++j) {
        const double mismatch = dStar[i * n + j] - Distance(layout, i, j);
        // Targets of distinct points must be non-zero, since they divide here; kTiny guards only
        // the layout's distances.
        error += mismatch * mismatch / dStar[i * n + j];
      }
    error /= c;
    for (std::size_t p = 0; p < n; ++p) {
      double gradientX = 0.0, gradientY = 0.0, curvatureX = 0.0, curvatureY = 0.0;
      for (std::size_t k = 0; k < n; ++k) {
        if (k == p) continue;
        const double target = dStar[p * n + k];
        const double d = Distance(layout, p, k);
        const double mismatch = target - d;
        const double product = target * d;
        const double offsetX = layout.x[p] - layout.x[k];
        const double offsetY = layout.y[p] - layout.y[k];
        gradientX += mismatch / product * offsetX;
        gradientY += mismatch / product * offsetY;
        curvatureX += (mismatch - offsetX * offsetX / d * (1.0 + mismatch / d)) / product;
        curvatureY += (mismatch - offsetY * offsetY / d * (1.0 + mismatch / d)) / product;
      }
      const double scale = -2.0 / c;
      gradientX *= scale;
      gradientY *= scale;
      curvatureX *= scale;
      curvatureY *= scale;
      // The absolute curvature keeps the step downhill where the curvature is negative. For two
      // points 1 apart on the x axis with target 2, gradient and curvature are -0.5 and 0.5 for
      // the right one, so factor 0.3 moves it 0.3 outwards; the left one mirrors it, giving a gap
      // of 1.6.
      next.x[p] = layout.x[p] - learningFactor * gradientX / std::fabs(curvatureX);
      next.y[p] = layout.y[p] - learningFactor * gradientY / std::fabs(curvatureY);
    }
    // The old positions left in next are all overwritten in the next iteration.
    std::swap(layout, next);
  }
  return error;
}

}  // namespace classical
