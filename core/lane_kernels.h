#pragma once

#include <cstdint>

#include "core/term_rows.h"

namespace core {

// The estimates of double_terms.h and the test of sure_rounding.h, lane by
// lane, for any width of vector. Every lane does exactly what the scalar code
// does, operation for operation, so every lane rounds as the scalar code does.
//
// Lanes supplies the vector types and what plain vector arithmetic cannot
// say: `Pack` (doubles), `Bits` (64-bit integers of the same width), Sqrt
// (correctly rounded, as in the scalar code), Max (the larger of each lane,
// the second operand where either is a NaN) and FailedLanes (one bit per lane
// whose mask is clear). A build for a wider vector unit instantiates this
// with a Lanes type of its own file, so nothing compiled for that unit is
// shared with the rest of the program.
template <typename Lanes>
struct LaneKernels {
  using Pack = typename Lanes::Pack;
  using Bits = typename Lanes::Bits;
  static constexpr int kLanes = sizeof(Pack) / sizeof(double);
  static_assert(kPaddedSlots % kLanes == 0);

  static Pack Load(const double* from) {
    Pack v;
    __builtin_memcpy(&v, from, sizeof v);
    return v;
  }
  static void Store(double* to, Pack v) { __builtin_memcpy(to, &v, sizeof v); }
  static Pack Splat(double v) { return Pack{} + v; }
  static Pack Abs(Pack v) {
    return reinterpret_cast<Pack>(reinterpret_cast<Bits>(v) & 0x7fffffffffffffff);
  }

  // RoundSurely of sure_rounding.h in every lane: `rounded` gets the nearest
  // Real6 value in every lane, and the mask says where it is settled. The
  // magnitude range is tested on the value, which for a double orders as its
  // bits do (and fails for a NaN, as there).
  // Where approx is known to lie in that range, the test of the range may be
  // left out (kInRange).
  template <bool kInRange = false>
  static Bits RoundSurely(Pack approx, Pack bound, Pack& rounded) {
    constexpr std::int64_t kDropped = 0x1fff;
    constexpr std::int64_t kHalf = 0x1000;
    constexpr std::int64_t kExponent = 0x7ff0000000000000;
    const Pack magnitude = Abs(approx);
    const Pack nearest =
        reinterpret_cast<Pack>((reinterpret_cast<Bits>(approx) + kHalf) & ~kDropped);
    const Pack half = reinterpret_cast<Pack>((reinterpret_cast<Bits>(magnitude) & kExponent) -
                                             (std::int64_t{40} << 52));
    rounded = nearest;
    // The two conditions of the scalar test as one: a NaN in either operand
    // of Max comes out of its second, and fails there as in the scalar test.
    const Pack worst = Lanes::Max(bound + bound, Abs(approx - nearest) + bound);
    if constexpr (kInRange) return worst < half;
    // The lower end of the range folded in: below 2^-120 half is at most
    // 2^-161, or not a positive number at all, so no lane there passes.
    return (magnitude < 0x1p120) & (Lanes::Max(Splat(0x1p-161), worst) < half);
  }

  // The Real6 value nearest each lane (halves away from zero), by its bits.
  template <typename Vector>
  static Vector Nearest(Vector v) {
    using VectorBits = decltype(v < v);
    return reinterpret_cast<Vector>((reinterpret_cast<VectorBits>(v) + 0x1000) &
                                    ~std::int64_t{0x1fff});
  }

  // One step of a running sum: sum := Real6 of sum + term, where settled
  // (EstimateSum and RoundSurely); returns the lanes that are not.
  static int AddSurely(Pack& sum, Pack term, Pack termBound) {
    const Pack total = sum + term;
    Pack rounded;
    const Bits sure = RoundSurely(total, termBound + Abs(total) * 0x1p-52, rounded);
    sum = rounded;
    return Lanes::FailedLanes(sure);
  }

  // One or two running sums side by side (kSums), each step adding
  // terms[kSums k + s] to sum s and rounding to Real6, from step begin on.
  // Runs until end or the first step whose rounding EstimateSum and
  // RoundSurely do not settle, and returns that step (or end), with `sums`
  // holding the sums before it.
  //
  // Each step of the chain is only its addition and the rounding by bits; the
  // test of each step runs afterwards, a block at a time across whole
  // vectors, off the chain. A step that fails its test ends the run there and
  // the steps after it in its block are dropped.
  template <int kSums>
  static int RunSums(const double* terms, const double* bounds, int begin, int end, double* sums) {
    typedef double Pair __attribute__((vector_size(16)));
    constexpr int kBlock = 16;
    alignas(32) double totals[kBlock * kSums + kLanes];
    Pair sum{sums[0], kSums == 2 ? sums[1] : 0.0};
    for (int k = begin; k < end;) {
      const int steps = end - k < kBlock ? end - k : kBlock;
      const double* blockTerms = terms + kSums * k;
      Pair running = sum;
#pragma GCC unroll 4
      for (int t = 0; t < steps; ++t) {
        Pair term;
        if constexpr (kSums == 2) {
          __builtin_memcpy(&term, blockTerms + 2 * t, sizeof term);
        } else {
          term = Pair{blockTerms[t], 0.0};
        }
        const Pair total = running + term;
        __builtin_memcpy(totals + kSums * t, &total, kSums * sizeof(double));
        running = Nearest(total);
      }
      const int values = kSums * steps;
      // The lanes of the vector from value v on that fail, of the first `live`.
      const auto failedFrom = [&](int v, int live) {
        const Pack total = Load(totals + v);
        Pack termBounds = Load(bounds + kSums * k + v);
        if (live < kLanes) termBounds = Select(total != 0.0, termBounds, Splat(0.0));
        Pack rounded;
        const int failed =
            Lanes::FailedLanes(RoundSurely(total, termBounds + Abs(total) * 0x1p-52, rounded));
        return live < kLanes ? failed & ((1 << live) - 1) : failed;
      };
      const auto stopAt = [&](int v, int failed) {
        const int step = (v + __builtin_ctz(failed)) / kSums;
        if (step > 0)
          sum = Nearest(
              Pair{totals[kSums * (step - 1)], kSums == 2 ? totals[kSums * (step - 1) + 1] : 0.0});
        sums[0] = sum[0];
        if constexpr (kSums == 2) sums[1] = sum[1];
        return k + step;
      };
      // Whole vectors first; a last part vector tests zeros past the block's
      // last value.
      int v = 0;
      for (; v + kLanes <= values; v += kLanes)
        if (const int failed = failedFrom(v, kLanes); failed != 0) return stopAt(v, failed);
      if (v < values) {
        for (int z = values; z < v + kLanes; ++z) totals[z] = 0.0;
        if (const int failed = failedFrom(v, values - v); failed != 0) return stopAt(v, failed);
      }
      sum = running;
      k += steps;
    }
    sums[0] = sum[0];
    if constexpr (kSums == 2) sums[1] = sum[1];
    return end;
  }

  // MapDistanceOf in every lane: EstimateSquaredDistance, then EstimateRoot of
  // the rounded square. Returns the lanes it does not settle.
  // Lanes where mask is set from a, the others from b.
  static Pack Select(Bits mask, Pack a, Pack b) {
    return reinterpret_cast<Pack>((reinterpret_cast<Bits>(a) & mask) |
                                  (reinterpret_cast<Bits>(b) & ~mask));
  }

  // Lanes that carry no pair (the row's own slot, a distance left open, the
  // padding past the end) compute on with the distance 1 instead, so that no
  // lane ever divides by zero or makes a NaN.
  static int MapDistances(Pack xp, Pack yp, Pack xk, Pack yk, Pack& distance) {
    const Pack dx = xp - xk;
    const Pack dy = yp - yk;
    const Pack squared = dx * dx + dy * dy;
    Pack squaredReal6;
    const Bits squaredSure = RoundSurely(squared, squared * 0x1p-50, squaredReal6);
    // Where the square is settled it lies in [2^-120, 2^120], so its root lies
    // well inside the range; elsewhere the lane fails already.
    const Pack root = Lanes::Sqrt(squaredReal6);
    const Bits sure = squaredSure & RoundSurely<true>(root, root * 0x1p-52, distance);
    distance = Select(sure, distance, Splat(1.0));
    return Lanes::FailedLanes(sure);
  }

  static void NoteUnsure(int failed, int k, int end, int* unsure, int& unsureCount) {
    for (int lane = 0; lane < kLanes; ++lane)
      if ((failed >> lane & 1) != 0 && k + lane < end) unsure[unsureCount++] = k + lane;
  }

  // The map distances of a row, in a pass of their own: each vector's work is
  // one long chain of dependent operations, and short passes let the
  // processor overlap the chains of many vectors. Kept inline in the row's
  // kernel, which the compiler would not always choose.
  [[gnu::always_inline]] static void FillDistances(const RowInputs& in, double* distance,
                                                   int* unsure, int& unsureCount) {
    const Pack xp = Splat(in.xp);
    const Pack yp = Splat(in.yp);
    unsureCount = 0;
    for (int k = 0; k < in.end; k += kLanes) {
      Pack d;
      const int failed = MapDistances(xp, yp, Load(in.x + k), Load(in.y + k), d);
      if (failed != 0) NoteUnsure(failed, k, in.end, unsure, unsureCount);
      Store(distance + k, d);
    }
  }

  static void FillDerivativeRow(const RowInputs& in, DerivativeRow& row) {
    FillDistances(in, row.distance, row.unsure, row.unsureCount);
    const Pack ap = Splat(in.ap);
    for (int k = 0; k < in.end; k += kLanes) {
      const Pack d = Load(row.distance + k);
      // Every composition distance is positive; past the end, where there is
      // none, 1 stands in.
      const Pack composition = Load(in.compositionRow + k);
      const Pack dStar = Select(composition > 0.0, composition, Splat(1.0));
      // PairFactors, EstimateGradientTerm and EstimateCurvatureTerm.
      const Pack mismatch = dStar - d;
      const Pack inverse = 1.0 / (d * dStar);
      const Pack inverseD = dStar * inverse;
      const Pack offset = ap - Load(in.along + k);
      const Pack gradient = mismatch * offset * inverse;
      const Pack gradientBound = Abs(gradient) * 0x1p-49;
      const Pack offsetSquared = offset * offset;
      const Pack q = offsetSquared * (1.0 + mismatch * inverseD) * inverseD;
      const Pack curvature = inverse * (mismatch - q);
      const Pack curvatureBound =
          0x1p-52 * inverse *
          (5.0 * Abs(mismatch) + 18.0 * Abs(q) + 5.0 * (offsetSquared * inverseD));
      StorePairs(row.terms + 2 * k, gradient, curvature);
      StorePairs(row.bounds + 2 * k, gradientBound, curvatureBound);
    }
  }

  static void FillErrorRow(const RowInputs& in, ErrorRow& row) {
    FillDistances(in, row.distance, row.unsure, row.unsureCount);
    for (int j = 0; j < in.end; j += kLanes) {
      // EstimateErrorTerm.
      const Pack mismatch = Load(in.compositionRow + j) - Load(row.distance + j);
      const Pack term = mismatch * mismatch * Load(in.inverseRow + j);
      Store(row.terms + j, term);
      Store(row.bounds + j, term * 0x1p-49);
    }
  }

  // a0 b0 a1 b1 ... from a and b.
  static void StorePairs(double* to, Pack a, Pack b) {
    Store(to, Lanes::InterleaveLow(a, b));
    Store(to + kLanes, Lanes::InterleaveHigh(a, b));
  }
};

}  // namespace core

// The entry points of term_rows.h for one build (Wide or Portable) of the
// kernels with the given Lanes; each build's file says it once.
#define AMINOMAP_ROW_KERNELS(Build, Lanes)                                                   \
  void FillDerivativeRow##Build(const RowInputs& in, DerivativeRow& row) {                   \
    LaneKernels<Lanes>::FillDerivativeRow(in, row);                                          \
  }                                                                                          \
  void FillErrorRow##Build(const RowInputs& in, ErrorRow& row) {                             \
    LaneKernels<Lanes>::FillErrorRow(in, row);                                               \
  }                                                                                          \
  int RunDerivativeSums##Build(const DerivativeRow& row, int begin, int end, double* sums) { \
    return LaneKernels<Lanes>::RunSums<2>(row.terms, row.bounds, begin, end, sums);          \
  }                                                                                          \
  int RunErrorSum##Build(const ErrorRow& row, int begin, int end, double* sum) {             \
    return LaneKernels<Lanes>::RunSums<1>(row.terms, row.bounds, begin, end, sum);           \
  }
