#include <emmintrin.h>

#include <algorithm>

#include "scale/compositions.h"
#include "scale/kernels/pair_terms_two.h"
#include "scale/kernels/tile_kernels.h"
#include "scale/kernels/tile_totals.h"
#include "scale/tile_sums.h"

// Two pairs at a time in SSE2 registers, and a row's sums take its pairs one
// after another, as scalar code would.

namespace scale {

namespace {

// The points j and j + 1 of an array, or j alone (the other lane 0) where it
// is the last one of the tile.
inline __m128d LoadPair(const double* values, std::size_t j, bool second) {
  return second ? _mm_loadu_pd(values + j) : _mm_load_sd(values + j);
}

// The squared composition distances of point i to j and j + 1, each the sum
// of the components' squares in order.
inline __m128d SquaredComposition(const PassInput& input, std::size_t i, std::size_t j,
                                  bool second) {
  __m128d sum = _mm_setzero_pd();
  for (int m = 0; m < kDistanceComponents; ++m) {
    const double* column = input.columns + m * input.stride;
    const __m128d difference = _mm_sub_pd(LoadPair(column, j, second), _mm_set1_pd(column[i]));
    sum = _mm_add_pd(sum, _mm_mul_pd(difference, difference));
  }
  return sum;
}

}  // namespace

// The same set-up as TileSumsWide and TileSumsWideEight: a tile kernel per width, each
// compiled for its own instructions.
void TileSumsPortable(const PassInput& input, std::size_t rowStart, std::size_t columnStart,
                      std::size_t block, PassSums& sums) {
  const bool diagonal = rowStart == columnStart;
  const std::size_t rowEnd = std::min(rowStart + block, input.count);
  const std::size_t columnEnd = std::min(columnStart + block, input.count);
  alignas(16) double columnE1x[kMaxBlock + 1] = {};
  alignas(16) double columnE1y[kMaxBlock + 1] = {};
  alignas(16) double columnE2x[kMaxBlock + 1] = {};
  alignas(16) double columnE2y[kMaxBlock + 1] = {};
  for (std::size_t i = rowStart; i < rowEnd; ++i) {
    // The composition distances of the row first: a sweep of independent
    // chains, apart from the chains of the row's sums below.
    alignas(16) double targets[kMaxBlock + 1];
    std::size_t j = columnStart;
    for (; j + 8 <= columnEnd; j += 8) {
      const EightSquares squared =
          SquaresOfEight(input.columns + j, input.stride, input.columns + i, input.stride);
      double* const at = targets + (j - columnStart);
      _mm_store_pd(at, Target(squared.s0));
      _mm_store_pd(at + 2, Target(squared.s1));
      _mm_store_pd(at + 4, Target(squared.s2));
      _mm_store_pd(at + 6, Target(squared.s3));
    }
    for (; j < columnEnd; j += 2)
      _mm_store_pd(targets + (j - columnStart),
                   Target(SquaredComposition(input, i, j, j + 1 < columnEnd)));

    const __m128d xi = _mm_set1_pd(input.x[i]);
    const __m128d yi = _mm_set1_pd(input.y[i]);
    // Each sum in a lane of its own: (e1x, e1y), (e2x, e2y), (stress,
    // distance), every pair added to them in turn.
    __m128d e1 = _mm_setzero_pd(), e2 = e1, other = e1;
    for (j = columnStart; j < columnEnd; j += 2) {
      const bool second = j + 1 < columnEnd;
      const std::size_t k = j - columnStart;
      const __m128d target = _mm_load_pd(targets + k);
      const TwoPairTerms terms = PairTermsTwo(target, _mm_sub_pd(xi, LoadPair(input.x, j, second)),
                                              _mm_sub_pd(yi, LoadPair(input.y, j, second)));
      e1 = _mm_add_pd(e1, _mm_unpacklo_pd(terms.e1x, terms.e1y));
      e2 = _mm_add_pd(e2, _mm_unpacklo_pd(terms.e2x, terms.e2y));
      other = _mm_add_pd(other, _mm_unpacklo_pd(terms.stress, target));
      if (second) {
        e1 = _mm_add_pd(e1, _mm_unpackhi_pd(terms.e1x, terms.e1y));
        e2 = _mm_add_pd(e2, _mm_unpackhi_pd(terms.e2x, terms.e2y));
        other = _mm_add_pd(other, _mm_unpackhi_pd(terms.stress, target));
      }
      if (!diagonal) {
        // A lane past the tile's end adds to an entry nobody reads.
        _mm_store_pd(columnE1x + k, _mm_sub_pd(_mm_load_pd(columnE1x + k), terms.e1x));
        _mm_store_pd(columnE1y + k, _mm_sub_pd(_mm_load_pd(columnE1y + k), terms.e1y));
        _mm_store_pd(columnE2x + k, _mm_add_pd(_mm_load_pd(columnE2x + k), terms.e2x));
        _mm_store_pd(columnE2y + k, _mm_add_pd(_mm_load_pd(columnE2y + k), terms.e2y));
      }
    }
    AddRowTotals(sums, i, _mm_cvtsd_f64(e1), _mm_cvtsd_f64(_mm_unpackhi_pd(e1, e1)),
                 _mm_cvtsd_f64(e2), _mm_cvtsd_f64(_mm_unpackhi_pd(e2, e2)), _mm_cvtsd_f64(other),
                 _mm_cvtsd_f64(_mm_unpackhi_pd(other, other)), diagonal);
  }
  if (!diagonal)
    AddColumnTotals(sums, columnStart, columnEnd, columnE1x, columnE1y, columnE2x, columnE2y);
}

}  // namespace scale
