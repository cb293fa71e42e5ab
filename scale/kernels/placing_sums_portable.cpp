#include <emmintrin.h>

#include "scale/kernels/pair_terms_two.h"
#include "scale/kernels/placing_kernels.h"
#include "scale/placing_sums.h"
#include "scale/tile_sums.h"

// Fixed points side by side in SSE2 registers, each lane the scalar formulas
// operation for operation; the sums take the fixed points one after another,
// as scalar code would.

namespace scale {

namespace {

// Whether a lane of the block is below the nearest square so far: only then
// can the block hold a nearer point.
inline bool AnyBelow(const EightSquares& sums, double nearestSquare) {
  const __m128d bound = _mm_set1_pd(nearestSquare);
  const __m128d below =
      _mm_or_pd(_mm_or_pd(_mm_cmplt_pd(sums.s0, bound), _mm_cmplt_pd(sums.s1, bound)),
                _mm_or_pd(_mm_cmplt_pd(sums.s2, bound), _mm_cmplt_pd(sums.s3, bound)));
  return _mm_movemask_pd(below) != 0;
}

}  // namespace

std::size_t TargetRowPortable(const FixedPoints& map, const Composition& point, double* target) {
  std::size_t nearest = 0;
  double nearestSquare = 0;
  for (std::size_t k = 0; k < map.stride; k += 8) {
    const EightSquares sums = SquaresOfEight(map.blocks + ComponentAt(k, 0), 8, point.data(), 1);
    _mm_storeu_pd(target + k, Target(sums.s0));
    _mm_storeu_pd(target + k + 2, Target(sums.s1));
    _mm_storeu_pd(target + k + 4, Target(sums.s2));
    _mm_storeu_pd(target + k + 6, Target(sums.s3));
    if (k > 0 && !AnyBelow(sums, nearestSquare)) continue;
    alignas(16) double squares[8];
    _mm_store_pd(squares, sums.s0);
    _mm_store_pd(squares + 2, sums.s1);
    _mm_store_pd(squares + 4, sums.s2);
    _mm_store_pd(squares + 6, sums.s3);
    for (std::size_t lane = 0; lane < 8 && k + lane < map.count; ++lane) {
      if (k + lane == 0 || squares[lane] < nearestSquare) {
        nearest = k + lane;
        nearestSquare = squares[lane];
      }
    }
  }
  for (std::size_t k = map.count; k < map.stride; ++k) target[k] = 0;
  return nearest;
}

PointSums PlacingSumsPortable(const FixedPoints& map, const double* target, double x, double y) {
  const __m128d px = _mm_set1_pd(x);
  const __m128d py = _mm_set1_pd(y);
  // (e1x, e1y), (e2x, e2y) and the error, each fixed point added in turn.
  __m128d e1 = _mm_setzero_pd(), e2 = e1, stress = e1;
  auto add = [&](const TwoPairTerms& terms) {
    e1 = _mm_add_pd(e1, _mm_unpacklo_pd(terms.e1x, terms.e1y));
    e2 = _mm_add_pd(e2, _mm_unpacklo_pd(terms.e2x, terms.e2y));
    stress = _mm_add_sd(stress, terms.stress);
    e1 = _mm_add_pd(e1, _mm_unpackhi_pd(terms.e1x, terms.e1y));
    e2 = _mm_add_pd(e2, _mm_unpackhi_pd(terms.e2x, terms.e2y));
    stress = _mm_add_sd(stress, _mm_unpackhi_pd(terms.stress, terms.stress));
  };
  auto termsAt = [&](std::size_t k) {
    return PairTermsTwo(_mm_loadu_pd(target + k), _mm_sub_pd(px, _mm_loadu_pd(map.x + k)),
                        _mm_sub_pd(py, _mm_loadu_pd(map.y + k)));
  };
  // Four fixed points a step, the second pair's terms in flight while the
  // first pair's are added. A map's arrays run to whole blocks of eight, the
  // targets past its end 0: those lanes add +0.
  for (std::size_t k = 0; k < map.count; k += 4) {
    const TwoPairTerms first = termsAt(k);
    const TwoPairTerms second = termsAt(k + 2);
    add(first);
    add(second);
  }
  PointSums sums;
  sums.e1x = _mm_cvtsd_f64(e1);
  sums.e1y = _mm_cvtsd_f64(_mm_unpackhi_pd(e1, e1));
  sums.e2x = _mm_cvtsd_f64(e2);
  sums.e2y = _mm_cvtsd_f64(_mm_unpackhi_pd(e2, e2));
  sums.stress = _mm_cvtsd_f64(stress);
  return sums;
}

}  // namespace scale
