/*
 * Makes the two kinds of start layout for the mapping, both measured from the centroid of the
 * compositions. The principal component start builds a covariance matrix, diagonalises it in place
 * and projects each centred composition on the two leading axes. The random start needs only the
 * spread about the centroid, which sets the size of the square it draws from.
 */
#include "scale/starts.h"

#include <array>
#include <cmath>
#include <random>

namespace scale {

namespace {

constexpr int kN = kDistanceComponents;
using Matrix = std::array<std::array<double, kN>, kN>;

std::array<double, kN> Centroid(std::span<const Composition> compositions) {
  std::array<double, kN> centroid{};
  for (const Composition& c : compositions)
    for (int m = 0; m < kN; ++m) centroid[m] += c[m];
  for (double& v : centroid) v /= static_cast<double>(compositions.size());
  return centroid;
}

// The sums are not divided by the number of compositions: that would scale all eigenvalues alike
// and change neither the axes nor their order. Only the lower triangle is summed and then
// mirrored, so the matrix is exactly symmetric.
Matrix Covariance(std::span<const Composition> compositions, const std::array<double, kN>& mean) {
  Matrix covariance{};
  for (const Composition& c : compositions)
    for (int a = 0; a < kN; ++a)
      for (int b = 0; b <= a; ++b) covariance[a][b] += (c[a] - mean[a]) * (c[b] - mean[b]);
  for (int a = 0; a < kN; ++a)
    for (int b = 0; b < a; ++b) covariance[b][a] = covariance[a][b];
  return covariance;
}

// Cyclic Jacobi: rotations zero the off-diagonal entries one after another
// until none is left above rounding; the columns of vectors are then the
// eigenvectors and the diagonal of a the eigenvalues.
void Eigen(Matrix& a, Matrix& vectors) {
  vectors = Matrix{};
  for (int k = 0; k < kN; ++k) vectors[k][k] = 1;
  for (int sweep = 0; sweep < 100; ++sweep) {
    double off = 0, diagonal = 0;
    for (int p = 0; p < kN; ++p) {
      diagonal += a[p][p] * a[p][p];
      for (int q = p + 1; q < kN; ++q) off += a[p][q] * a[p][q];
    }
    // Both sides are sums of squares, so 1e-32 means about 1e-16 in size. A zero matrix returns
    // here at once, with the unit vectors as axes.
    if (off <= 1e-32 * diagonal) return;
    for (int p = 0; p < kN; ++p) {
      for (int q = p + 1; q < kN; ++q) {
        if (a[p][q] == 0) continue;
        // t is the tangent of the smaller angle that zeroes a[p][q], at most 45 degrees. For
        // diagonal entries 2 and 2 with 1 between them, theta is 0, t is 1, and the diagonal
        // becomes 1 and 3.
        const double theta = (a[q][q] - a[p][p]) / (2 * a[p][q]);
        const double t =
            (theta >= 0 ? 1.0 : -1.0) / (std::fabs(theta) + std::sqrt(theta * theta + 1));
        const double c = 1 / std::sqrt(t * t + 1);
        const double s = t * c;
        for (int k = 0; k < kN; ++k) {
          const double akp = a[k][p], akq = a[k][q];
          a[k][p] = c * akp - s * akq;
          a[k][q] = s * akp + c * akq;
        }
        // The rows are turned after the columns and read their new values; both turns together
        // keep the eigenvalues. The vectors below take the column turn alone.
        for (int k = 0; k < kN; ++k) {
          const double apk = a[p][k], aqk = a[q][k];
          a[p][k] = c * apk - s * aqk;
          a[q][k] = s * apk + c * aqk;
        }
        for (int k = 0; k < kN; ++k) {
          const double vkp = vectors[k][p], vkq = vectors[k][q];
          vectors[k][p] = c * vkp - s * vkq;
          vectors[k][q] = s * vkp + c * vkq;
        }
      }
    }
  }
}

std::array<double, kN> Axis(const Matrix& vectors, int column) {
  std::array<double, kN> axis{};
  int largest = 0;
  for (int k = 0; k < kN; ++k) {
    axis[k] = vectors[k][column];
    if (std::fabs(axis[k]) > std::fabs(axis[largest])) largest = k;
  }
  if (axis[largest] < 0)
    for (double& v : axis) v = -v;
  return axis;
}

}  // namespace

Layout PrincipalComponentStart(std::span<const Composition> compositions) {
  const std::array<double, kN> mean = Centroid(compositions);
  Matrix a = Covariance(compositions, mean);
  Matrix vectors;
  Eigen(a, vectors);
  int first = 0;
  for (int k = 1; k < kN; ++k)
    if (a[k][k] > a[first][first]) first = k;
  // Begins at an index other than first, so the two axes can't coincide. For eigenvalues 5, 9, 7,
  // first is 1 and second goes from 0 to 2.
  int second = first == 0 ? 1 : 0;
  for (int k = 0; k < kN; ++k)
    if (k != first && a[k][k] > a[second][second]) second = k;
  const std::array<double, kN> u = Axis(vectors, first);
  const std::array<double, kN> v = Axis(vectors, second);
  Layout layout;
  for (const Composition& c : compositions) {
    double x = 0, y = 0;
    for (int m = 0; m < kN; ++m) {
      x += (c[m] - mean[m]) * u[m];
      y += (c[m] - mean[m]) * v[m];
    }
    layout.x.push_back(x);
    layout.y.push_back(y);
  }
  return layout;
}

Layout RandomStart(std::span<const Composition> compositions, std::uint64_t seed) {
  const std::array<double, kN> mean = Centroid(compositions);
  double spread = 0;
  for (const Composition& c : compositions)
    for (int m = 0; m < kN; ++m) spread += (c[m] - mean[m]) * (c[m] - mean[m]);
  const double half = std::sqrt(spread / static_cast<double>(compositions.size()));
  std::mt19937_64 generator(seed);
  auto draw = [&] {
    // unit lies in [0, 1), so the result lies in [-half, half): 0.75 with half 4 gives 2.
    const double unit = static_cast<double>(generator() >> 11) * 0x1p-53;
    return (2 * unit - 1) * half;
  };
  Layout layout;
  for (std::size_t p = 0; p < compositions.size(); ++p) {
    layout.x.push_back(draw());
    layout.y.push_back(draw());
  }
  return layout;
}

}  // namespace scale
