/*
 * Places one point against the fixed points of a map, four at a time. TargetRowWide turns
 * composition differences into a row of distances and returns the index of the nearest fixed
 * point. PlacingSumsWide then reads that row for a trial position (x, y), so the row has to be
 * filled first; its zeros mark the lanes to mask.
 */
#include <immintrin.h>

#include "scale/kernels/lane_sum.h"
#include "scale/kernels/pair_terms_four.h"
#include "scale/kernels/placing_kernels.h"
#include "scale/placing_sums.h"
#include "scale/tile_sums.h"

namespace scale {

// The distance loop of TargetRowWideEight (placing_sums_wide_eight.cpp) in
// four lanes: a kernel per width, each compiled for its own instructions.
std::size_t TargetRowWide(const FixedPoints& map, const Composition& point, double* target) {
  __m256d broadcast[kDistanceComponents];
  for (int m = 0; m < kDistanceComponents; ++m) broadcast[m] = _mm256_set1_pd(point[m]);
  const __m256d count = _mm256_set1_pd(static_cast<double>(map.count));
  const __m256d laneOffsets = _mm256_setr_pd(0, 1, 2, 3);
  std::size_t nearest = 0;
  double nearestSquare = 0;
  for (std::size_t k = 0; k < map.stride; k += 4) {
    __m256d sum = _mm256_setzero_pd();
    for (int m = 0; m < kDistanceComponents; ++m) {
      const __m256d difference =
          _mm256_sub_pd(_mm256_loadu_pd(map.blocks + ComponentAt(k, m)), broadcast[m]);
      sum = _mm256_fmadd_pd(difference, difference, sum);
    }
    // With count 6 and k 4 the lanes stand for points 4 to 7, so only the first two pass; the rest
    // get distance 0.
    const __m256d real = _mm256_cmp_pd(
        _mm256_add_pd(_mm256_set1_pd(static_cast<double>(k)), laneOffsets), count, _CMP_LT_OQ);
    const __m256d distinct =
        _mm256_and_pd(real, _mm256_cmp_pd(sum, _mm256_set1_pd(kIdenticalSquare), _CMP_GT_OQ));
    _mm256_storeu_pd(target + k, _mm256_and_pd(distinct, _mm256_sqrt_pd(sum)));
    alignas(32) double sums[4];
    _mm256_store_pd(sums, sum);
    for (std::size_t lane = 0; lane < 4 && k + lane < map.count; ++lane) {
      // Compares the unmasked squares, so an identical point can be nearest although its target is
      // 0. The strict test keeps the lowest index on a tie, and point 0 seeds the search.
      if (k + lane == 0 || sums[lane] < nearestSquare) {
        nearest = k + lane;
        nearestSquare = sums[lane];
      }
    }
  }
  return nearest;
}

PointSums PlacingSumsWide(const FixedPoints& map, const double* target, double x, double y) {
  const __m256d zero = _mm256_setzero_pd();
  const __m256d px = _mm256_set1_pd(x);
  const __m256d py = _mm256_set1_pd(y);
  __m256d e1x = zero, e1y = zero, e2x = zero, e2y = zero, stress = zero;
  // The last vector may reach past count, so target must be readable, and zero, in those lanes.
  for (std::size_t k = 0; k < map.count; k += 4) {
    const __m256d goal = _mm256_loadu_pd(target + k);
    const __m256d dx = _mm256_sub_pd(px, _mm256_loadu_pd(map.x + k));
    const __m256d dy = _mm256_sub_pd(py, _mm256_loadu_pd(map.y + k));
    const __m256d squared = _mm256_fmadd_pd(dy, dy, _mm256_mul_pd(dx, dx));
    const __m256d distinct = _mm256_cmp_pd(goal, zero, _CMP_GT_OQ);
    const FourPairTerms pair = PairTermsFour(goal, squared, distinct);
    const __m256d kept = _mm256_and_pd(distinct, goal);
    // Where pair.apart is unset the goal itself is the error; elsewhere it is mismatch * t * d.
    stress = _mm256_add_pd(
        stress, _mm256_blendv_pd(kept, _mm256_mul_pd(_mm256_mul_pd(pair.mismatch, pair.t), pair.d),
                                 pair.apart));
    e1x = _mm256_fmadd_pd(dx, pair.t, e1x);
    e1y = _mm256_fmadd_pd(dy, pair.t, e1y);
    e2x = _mm256_add_pd(e2x, _mm256_fnmadd_pd(_mm256_mul_pd(dx, dx), pair.w, pair.t));
    e2y = _mm256_add_pd(e2y, _mm256_fnmadd_pd(_mm256_mul_pd(dy, dy), pair.w, pair.t));
  }
  return {LaneSum(e1x), LaneSum(e1y), LaneSum(e2x), LaneSum(e2y), LaneSum(stress)};
}

}  // namespace scale
