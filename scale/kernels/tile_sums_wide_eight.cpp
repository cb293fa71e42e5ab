#include <immintrin.h>

#include <algorithm>

#include "scale/compositions.h"
#include "scale/kernels/lane_sum.h"
#include "scale/kernels/pair_terms_eight.h"
#include "scale/kernels/tile_kernels.h"
#include "scale/kernels/tile_totals.h"
#include "scale/tile_sums.h"

namespace scale {

namespace {

// The tile's columns, copied so that every component of a column vector is
// a fixed offset from one address.
struct TileColumns {
  alignas(64) double components[kDistanceComponents][kMaxBlock];
  alignas(64) double x[kMaxBlock];
  alignas(64) double y[kMaxBlock];
};

// Eight of the tile's rows, copied a vector at a time: per value (the
// components, then x and y) one lane for each row. A row is the address of
// its first value; the others follow at every eighth double.
struct RowGroup {
  alignas(64) double values[kDistanceComponents + 2][8];
};
using TileRow = const double*;
constexpr int kRowX = 8 * kDistanceComponents, kRowY = kRowX + 8;

// The four-lane kernel's chains for two rows, eight pairs each, from one
// load of each column vector. Every subtraction reads its row value as a
// broadcast from memory: held in registers, the values of two rows would
// take 38 of them.
[[gnu::always_inline]] inline void SquaredCompositions(const TileColumns& columns,
                                                       const double* first, const double* second,
                                                       std::size_t k, __m512d& toFirst,
                                                       __m512d& toSecond) {
  asm("" : "+r"(first), "+r"(second));  // keeps the compiler from hoisting the broadcasts
  __m512d a[4], b[4];
#pragma GCC unroll 19
  for (int m = 0; m < kDistanceComponents; ++m) {
    const __m512d column = _mm512_load_pd(columns.components[m] + k);
    const __m512d da = _mm512_sub_pd(column, _mm512_set1_pd(first[8 * m]));
    const __m512d db = _mm512_sub_pd(column, _mm512_set1_pd(second[8 * m]));
    a[m % 4] = m < 4 ? _mm512_mul_pd(da, da) : _mm512_fmadd_pd(da, da, a[m % 4]);
    b[m % 4] = m < 4 ? _mm512_mul_pd(db, db) : _mm512_fmadd_pd(db, db, b[m % 4]);
  }
  static_assert(kDistanceComponents == 19);
  toFirst = _mm512_add_pd(_mm512_add_pd(a[0], a[1]), _mm512_add_pd(a[2], a[3]));
  toSecond = _mm512_add_pd(_mm512_add_pd(b[0], b[1]), _mm512_add_pd(b[2], b[3]));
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
// columns at k of one row. real holds the lanes that are real points.
[[gnu::always_inline]] inline void StageTerms(__m512d squaredComposition, __m512d dx, __m512d dy,
                                              std::size_t k, __mmask8 real, StagedRow& row) {
  const __mmask8 distinct = _mm512_mask_cmp_pd_mask(real, squaredComposition,
                                                    _mm512_set1_pd(kIdenticalSquare), _CMP_GT_OQ);
  const __m512d target = _mm512_maskz_sqrt_pd(distinct, squaredComposition);
  const __m512d squared = _mm512_fmadd_pd(dy, dy, _mm512_mul_pd(dx, dx));
  // A distinct pair's target is above zero: the four-lane kernel's test.
  const EightPairTerms terms = PairTermsEight(target, squared, distinct);
  _mm512_store_pd(row.target + k, target);
  _mm512_store_pd(row.dx + k, dx);
  _mm512_store_pd(row.dy + k, dy);
  _mm512_store_pd(row.t + k, terms.t);
  _mm512_store_pd(row.w + k, terms.w);
  _mm512_store_pd(
      row.stress + k,
      _mm512_mask_blend_pd(terms.apart, target,
                           _mm512_mul_pd(_mm512_mul_pd(terms.mismatch, terms.t), terms.d)));
}

// Stages the eight columns at k of the rows first and second (the last row
// of a tile may have no second).
[[gnu::always_inline]] inline void StageRows(const TileColumns& columns, TileRow first,
                                             TileRow second, std::size_t k, __mmask8 real,
                                             StagedRow& toFirst, StagedRow& toSecond) {
  __m512d a, b;
  SquaredCompositions(columns, first, second != nullptr ? second : first, k, a, b);
  const __m512d x = _mm512_load_pd(columns.x + k), y = _mm512_load_pd(columns.y + k);
  StageTerms(a, _mm512_sub_pd(_mm512_set1_pd(first[kRowX]), x),
             _mm512_sub_pd(_mm512_set1_pd(first[kRowY]), y), k, real, toFirst);
  if (second != nullptr)
    StageTerms(b, _mm512_sub_pd(_mm512_set1_pd(second[kRowX]), x),
               _mm512_sub_pd(_mm512_set1_pd(second[kRowY]), y), k, real, toSecond);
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

struct ColumnTerms {
  __m512d e1x, e1y, e2x, e2y;
};

// Adds the staged terms of the eight columns at k to the row's sums and
// returns what they add to the columns' sums.
[[gnu::always_inline]] inline ColumnTerms AddTerms(const StagedRow& row, std::size_t k,
                                                   RowSums& sums) {
  const __m512d dx = _mm512_load_pd(row.dx + k);
  const __m512d dy = _mm512_load_pd(row.dy + k);
  const __m512d t = _mm512_load_pd(row.t + k);
  const __m512d w = _mm512_load_pd(row.w + k);
  ColumnTerms terms;
  terms.e1x = _mm512_mul_pd(dx, t);
  terms.e1y = _mm512_mul_pd(dy, t);
  terms.e2x = _mm512_fnmadd_pd(_mm512_mul_pd(dx, dx), w, t);
  terms.e2y = _mm512_fnmadd_pd(_mm512_mul_pd(dy, dy), w, t);
  sums.e1 = AddHalves(sums.e1, terms.e1x, terms.e1y);
  sums.e2 = AddHalves(sums.e2, terms.e2x, terms.e2y);
  sums.rest = AddHalves(sums.rest, _mm512_load_pd(row.stress + k), _mm512_load_pd(row.target + k));
  return terms;
}

// A tile's columns and their sums.
struct Tile {
  const TileColumns& columns;
  const __mmask8* real;
  std::size_t width;
  bool diagonal;
  double* columnE1x;
  double* columnE1y;
  double* columnE2x;
  double* columnE2y;
};

// Sums the staged rows (the second if summingSecond) while it stages the
// rows next (first, and second unless none), each column's staged terms read
// before they are written. Each column adds the first row's terms, then the
// second's. kBoth: both rows are summed and both staged.
template <bool kBoth>
void Sweep(const Tile& tile, StagedRow (&staged)[2], bool summingSecond, TileRow first,
           TileRow second, RowSums& firstSums, RowSums& secondSums) {
  for (std::size_t k = 0; k < tile.width; k += 8) {
    const ColumnTerms a = AddTerms(staged[0], k, firstSums);
    ColumnTerms b{};
    if (kBoth || summingSecond) b = AddTerms(staged[1], k, secondSums);
    if (!tile.diagonal) {
      __m512d e1x = _mm512_sub_pd(_mm512_load_pd(tile.columnE1x + k), a.e1x);
      __m512d e1y = _mm512_sub_pd(_mm512_load_pd(tile.columnE1y + k), a.e1y);
      __m512d e2x = _mm512_add_pd(_mm512_load_pd(tile.columnE2x + k), a.e2x);
      __m512d e2y = _mm512_add_pd(_mm512_load_pd(tile.columnE2y + k), a.e2y);
      if (kBoth || summingSecond) {
        e1x = _mm512_sub_pd(e1x, b.e1x);
        e1y = _mm512_sub_pd(e1y, b.e1y);
        e2x = _mm512_add_pd(e2x, b.e2x);
        e2y = _mm512_add_pd(e2y, b.e2y);
      }
      _mm512_store_pd(tile.columnE1x + k, e1x);
      _mm512_store_pd(tile.columnE1y + k, e1y);
      _mm512_store_pd(tile.columnE2x + k, e2x);
      _mm512_store_pd(tile.columnE2y + k, e2y);
    }
    if (kBoth || first != nullptr)
      StageRows(tile.columns, first, second, k, tile.real[k / 8], staged[0], staged[1]);
  }
}

}  // namespace

// The same set-up as TileSumsPortable and TileSumsWide: a tile kernel per width, each
// compiled for its own instructions.
void TileSumsWideEight(const PassInput& input, std::size_t rowStart, std::size_t columnStart,
                       std::size_t block, PassSums& sums) {
  const bool diagonal = rowStart == columnStart;
  const std::size_t rowEnd = std::min(rowStart + block, input.count);
  const std::size_t columnEnd = std::min(columnStart + block, input.count);
  const std::size_t width = columnEnd - columnStart;
  const std::size_t height = rowEnd - rowStart;
  alignas(64) double columnE1x[kMaxBlock] = {};
  alignas(64) double columnE1y[kMaxBlock] = {};
  alignas(64) double columnE2x[kMaxBlock] = {};
  alignas(64) double columnE2y[kMaxBlock] = {};
  // A row reaches at most four padding columns past the four-lane kernel's,
  // all masked: their terms are zeros, which leave every sum as it is.
  __mmask8 real[kMaxBlock / 8];
  for (std::size_t k = 0; k < width; k += 8)
    real[k / 8] = static_cast<__mmask8>(width - k >= 8 ? 0xff : (1u << (width - k)) - 1);
  TileColumns columns;
  for (int m = 0; m < kDistanceComponents; ++m)
    std::copy_n(input.columns + m * input.stride + columnStart, block, columns.components[m]);
  std::copy_n(input.x + columnStart, block, columns.x);
  std::copy_n(input.y + columnStart, block, columns.y);
  // The row block's padding (zeros) fills a last group that is not whole.
  RowGroup rows[kMaxBlock / 8];
  for (std::size_t g = 0; g < (height + 7) / 8; ++g) {
    for (int m = 0; m < kDistanceComponents; ++m)
      std::copy_n(input.columns + m * input.stride + rowStart + 8 * g, 8, rows[g].values[m]);
    std::copy_n(input.x + rowStart + 8 * g, 8, rows[g].values[kDistanceComponents]);
    std::copy_n(input.y + rowStart + 8 * g, 8, rows[g].values[kDistanceComponents + 1]);
  }
  const Tile tile{columns, real, width, diagonal, columnE1x, columnE1y, columnE2x, columnE2y};
  auto rowAt = [&](std::size_t r) -> TileRow {
    return r < height ? &rows[r / 8].values[0][r % 8] : nullptr;
  };
  auto addTotals = [&](std::size_t r, const RowSums& row) {
    AddRowTotals(sums, rowStart + r, Low(row.e1), High(row.e1), Low(row.e2), High(row.e2),
                 Low(row.rest), High(row.rest), diagonal);
  };
  // Each pair of rows is staged while the pair before is summed: the square
  // roots and divisions then have a whole row of other work to overlap.
  StagedRow staged[2];
  if (height > 0)
    for (std::size_t k = 0; k < width; k += 8)
      StageRows(columns, rowAt(0), rowAt(1), k, real[k / 8], staged[0], staged[1]);
  for (std::size_t r = 0; r < height; r += 2) {
    RowSums firstSums, secondSums;
    const bool summingSecond = r + 1 < height;
    const TileRow first = rowAt(r + 2);
    const TileRow second = rowAt(r + 3);
    if (second != nullptr)
      Sweep<true>(tile, staged, summingSecond, first, second, firstSums, secondSums);
    else
      Sweep<false>(tile, staged, summingSecond, first, second, firstSums, secondSums);
    addTotals(r, firstSums);
    if (summingSecond) addTotals(r + 1, secondSums);
  }
  if (!diagonal)
    AddColumnTotals(sums, columnStart, columnEnd, columnE1x, columnE1y, columnE2x, columnE2y);
}

}  // namespace scale
