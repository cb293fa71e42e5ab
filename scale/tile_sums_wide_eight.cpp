#include <immintrin.h>

#include <algorithm>

#include "scale/compositions.h"
#include "scale/lane_sum.h"
#include "scale/tile_sums.h"
#include "scale/tile_totals.h"

namespace scale {

namespace {

// The tile's columns of the composition table, copied so that every
// component of a column vector is a fixed offset from one address.
struct TileColumns {
  alignas(64) double values[kDistanceComponents][kMaxBlock];
  alignas(64) double x[kMaxBlock];
  alignas(64) double y[kMaxBlock];
};

// One row point, broadcast to every lane.
struct RowPoint {
  __m512d components[kDistanceComponents];
  __m512d x, y;
};

inline RowPoint Broadcast(const PassInput& input, std::size_t i) {
  RowPoint point;
  for (int m = 0; m < kDistanceComponents; ++m)
    point.components[m] = _mm512_set1_pd(input.columns[m * input.stride + i]);
  point.x = _mm512_set1_pd(input.x[i]);
  point.y = _mm512_set1_pd(input.y[i]);
  return point;
}

// The four-lane kernel's chains, eight pairs at a time. Each difference is
// taken row minus column, the opposite of the four-lane kernel's: its square
// is the same, and the column's vector needs no load of its own.
[[gnu::always_inline]] inline __m512d SquaredComposition(const TileColumns& columns,
                                                         const RowPoint& point, std::size_t k) {
  auto difference = [&](int m) {
    return _mm512_sub_pd(point.components[m], _mm512_load_pd(columns.values[m] + k));
  };
  auto square = [&](int m) {
    const __m512d d = difference(m);
    return _mm512_mul_pd(d, d);
  };
  auto add = [&](__m512d chain, int m) {
    const __m512d d = difference(m);
    return _mm512_fmadd_pd(d, d, chain);
  };
  static_assert(kDistanceComponents == 19);
  __m512d chain0 = square(0), chain1 = square(1), chain2 = square(2), chain3 = square(3);
#pragma GCC unroll 3
  for (int m = 4; m < 16; m += 4) {
    chain0 = add(chain0, m);
    chain1 = add(chain1, m + 1);
    chain2 = add(chain2, m + 2);
    chain3 = add(chain3, m + 3);
  }
  chain0 = add(chain0, 16);
  chain1 = add(chain1, 17);
  chain2 = add(chain2, 18);
  return _mm512_add_pd(_mm512_add_pd(chain0, chain1), _mm512_add_pd(chain2, chain3));
}

// A row's terms, eight columns at a time: each pair's part of e1 is d t and
// of e2 is t - d^2 w, d its difference along the axis.
struct StagedRow {
  alignas(64) double target[kMaxBlock];
  alignas(64) double dx[kMaxBlock];
  alignas(64) double dy[kMaxBlock];
  alignas(64) double t[kMaxBlock];
  alignas(64) double w[kMaxBlock];
  alignas(64) double stress[kMaxBlock];
};

// The four-lane kernel's formulas and masks, lane for lane, for the eight
// columns at k of the row at point. real holds the lanes that are real points; target
// is 0 for a pair of identical compositions, so only distinct lanes are
// apart.
[[gnu::always_inline]] inline void StageTerms(const TileColumns& columns, const RowPoint& point,
                                              const double* x, const double* y, std::size_t k,
                                              __mmask8 real, StagedRow& row) {
  const __m512d one = _mm512_set1_pd(1.0);
  const __m512d squaredComposition = SquaredComposition(columns, point, k);
  const __mmask8 distinct = _mm512_mask_cmp_pd_mask(real, squaredComposition,
                                                    _mm512_set1_pd(kIdenticalSquare), _CMP_GT_OQ);
  const __m512d target = _mm512_maskz_sqrt_pd(distinct, squaredComposition);
  const __m512d dx = _mm512_sub_pd(point.x, _mm512_load_pd(x + k));
  const __m512d dy = _mm512_sub_pd(point.y, _mm512_load_pd(y + k));
  const __m512d squared = _mm512_fmadd_pd(dy, dy, _mm512_mul_pd(dx, dx));
  const __mmask8 apart =
      _mm512_mask_cmp_pd_mask(distinct, squared, _mm512_set1_pd(kCoincidentSquare), _CMP_GT_OQ);
  const __m512d d = _mm512_maskz_sqrt_pd(0xff, squared);
  const __m512d safeTarget = _mm512_mask_blend_pd(apart, one, target);
  const __m512d safeD = _mm512_mask_blend_pd(apart, one, d);
  const __m512d safeSquared = _mm512_mask_blend_pd(apart, one, squared);
  const __m512d inv =
      _mm512_div_pd(one, _mm512_mul_pd(_mm512_mul_pd(safeTarget, safeD), safeSquared));
  const __m512d dq = _mm512_sub_pd(safeTarget, safeD);
  const __m512d t = _mm512_maskz_mul_pd(apart, dq, _mm512_mul_pd(safeSquared, inv));
  _mm512_store_pd(row.target + k, target);
  _mm512_store_pd(row.dx + k, dx);
  _mm512_store_pd(row.dy + k, dy);
  _mm512_store_pd(row.t + k, t);
  _mm512_store_pd(row.w + k, _mm512_maskz_mul_pd(apart, safeTarget, inv));
  _mm512_store_pd(row.stress + k,
                  _mm512_mask_blend_pd(apart, target, _mm512_mul_pd(_mm512_mul_pd(dq, t), safeD)));
}

// A row's sums in pairs of quantities, four lanes each (the first in the low
// half), each lane adding its pairs in column order as the four-lane kernel
// adds them: the low half of eight pairs, then the high.
struct RowSums {
  __m512d e1 = _mm512_setzero_pd(), e2 = _mm512_setzero_pd(), rest = _mm512_setzero_pd();
};

inline __m512d AddHalves(__m512d sums, __m512d first, __m512d second) {
  sums =
      _mm512_add_pd(sums, _mm512_maskz_shuffle_f64x2(0xff, first, second, _MM_SHUFFLE(1, 0, 1, 0)));
  return _mm512_add_pd(sums,
                       _mm512_maskz_shuffle_f64x2(0xff, first, second, _MM_SHUFFLE(3, 2, 3, 2)));
}

inline double Low(__m512d sums) { return LaneSum(_mm512_maskz_extractf64x4_pd(0xf, sums, 0)); }
inline double High(__m512d sums) { return LaneSum(_mm512_maskz_extractf64x4_pd(0xf, sums, 1)); }

// Adds the staged terms of the eight columns at k to the row's sums and, off
// the diagonal, to the columns' sums.
[[gnu::always_inline]] inline void AddTerms(const StagedRow& row, std::size_t k, bool diagonal,
                                            RowSums& sums, double* columnE1x, double* columnE1y,
                                            double* columnE2x, double* columnE2y) {
  const __m512d dx = _mm512_load_pd(row.dx + k);
  const __m512d dy = _mm512_load_pd(row.dy + k);
  const __m512d t = _mm512_load_pd(row.t + k);
  const __m512d w = _mm512_load_pd(row.w + k);
  const __m512d e1x = _mm512_mul_pd(dx, t);
  const __m512d e1y = _mm512_mul_pd(dy, t);
  const __m512d e2x = _mm512_fnmadd_pd(_mm512_mul_pd(dx, dx), w, t);
  const __m512d e2y = _mm512_fnmadd_pd(_mm512_mul_pd(dy, dy), w, t);
  sums.e1 = AddHalves(sums.e1, e1x, e1y);
  sums.e2 = AddHalves(sums.e2, e2x, e2y);
  sums.rest = AddHalves(sums.rest, _mm512_load_pd(row.stress + k), _mm512_load_pd(row.target + k));
  if (!diagonal) {
    _mm512_store_pd(columnE1x + k, _mm512_sub_pd(_mm512_load_pd(columnE1x + k), e1x));
    _mm512_store_pd(columnE1y + k, _mm512_sub_pd(_mm512_load_pd(columnE1y + k), e1y));
    _mm512_store_pd(columnE2x + k, _mm512_add_pd(_mm512_load_pd(columnE2x + k), e2x));
    _mm512_store_pd(columnE2y + k, _mm512_add_pd(_mm512_load_pd(columnE2y + k), e2y));
  }
}

}  // namespace

void TileSumsWideEight(const PassInput& input, std::size_t rowStart, std::size_t columnStart,
                       std::size_t block, PassSums& sums) {
  const bool diagonal = rowStart == columnStart;
  const std::size_t rowEnd = std::min(rowStart + block, input.count);
  const std::size_t columnEnd = std::min(columnStart + block, input.count);
  alignas(64) double columnE1x[kMaxBlock] = {};
  alignas(64) double columnE1y[kMaxBlock] = {};
  alignas(64) double columnE2x[kMaxBlock] = {};
  alignas(64) double columnE2y[kMaxBlock] = {};
  // A row reaches at most four padding columns past the four-lane kernel's,
  // all masked: their terms are zeros, which leave every sum as it is.
  __mmask8 real[kMaxBlock / 8];
  for (std::size_t j = columnStart; j < columnEnd; j += 8) {
    const std::size_t left = columnEnd - j;
    real[(j - columnStart) / 8] = static_cast<__mmask8>(left >= 8 ? 0xff : (1u << left) - 1);
  }
  TileColumns columns;
  for (int m = 0; m < kDistanceComponents; ++m)
    std::copy_n(input.columns + m * input.stride + columnStart, block, columns.values[m]);
  std::copy_n(input.x + columnStart, block, columns.x);
  std::copy_n(input.y + columnStart, block, columns.y);
  const double* x = columns.x;
  const double* y = columns.y;
  // Each row's terms are staged while the row before is summed: its square
  // roots and divisions then have a whole row of other work to overlap.
  StagedRow staged;
  if (rowStart < rowEnd) {
    const RowPoint first = Broadcast(input, rowStart);
    for (std::size_t k = 0; k < columnEnd - columnStart; k += 8)
      StageTerms(columns, first, x, y, k, real[k / 8], staged);
  }
  for (std::size_t i = rowStart; i < rowEnd; ++i) {
    RowSums row;
    const std::size_t width = columnEnd - columnStart;
    if (i + 1 < rowEnd) {
      const RowPoint next = Broadcast(input, i + 1);
      for (std::size_t k = 0; k < width; k += 8) {
        AddTerms(staged, k, diagonal, row, columnE1x, columnE1y, columnE2x, columnE2y);
        StageTerms(columns, next, x, y, k, real[k / 8], staged);
      }
    } else {
      for (std::size_t k = 0; k < width; k += 8)
        AddTerms(staged, k, diagonal, row, columnE1x, columnE1y, columnE2x, columnE2y);
    }
    AddRowTotals(sums, i, Low(row.e1), High(row.e1), Low(row.e2), High(row.e2), Low(row.rest),
                 High(row.rest), diagonal);
  }
  if (!diagonal)
    AddColumnTotals(sums, columnStart, columnEnd, columnE1x, columnE1y, columnE2x, columnE2y);
}

}  // namespace scale
