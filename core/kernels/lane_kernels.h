#pragma once

#include <emmintrin.h>

#include <array>
#include <bit>
#include <cstdint>

#include "core/kernels/term_rows.h"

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
  // left out (kInRange). Where bound is known to stay below 2^-49 |approx|
  // (kTightBound), so may the scalar test's second condition: within the
  // range twice the bound is below 2^-48 |approx|, which is below half, 2^-40
  // of approx's binade.
  template <bool kInRange = false, bool kTightBound = false>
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
    const Pack worst = kTightBound ? Abs(approx - nearest) + bound
                                   : Lanes::Max(bound + bound, Abs(approx - nearest) + bound);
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
  static double Nearest(double v) {
    return std::bit_cast<double>((std::bit_cast<std::uint64_t>(v) + 0x1000) &
                                 ~std::uint64_t{0x1fff});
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

  // The running sums' chains work on one double in the low half of an SSE
  // register. Nearest there, by its bits.
  static __m128d NearestOf(__m128d v) {
    const __m128i bits = _mm_castpd_si128(v);
    return _mm_castsi128_pd(_mm_and_si128(_mm_add_epi64(bits, _mm_set1_epi64x(0x1000)),
                                          _mm_set1_epi64x(~std::int64_t{0x1fff})));
  }

  // From kLanes - live on, a mask of the first `live` lanes.
  static constexpr std::array<std::int64_t, 2 * kLanes> kLiveLanes = [] {
    std::array<std::int64_t, 2 * kLanes> lanes{};
    for (int lane = 0; lane < kLanes; ++lane) lanes[lane] = -1;
    return lanes;
  }();

  // A faster chain, for sums that seldom change sign or binade: it holds its
  // sum biased by half a Real6 unit of its binade, with its sign (the bit
  // just below those a Real6 value holds, set), adds the summand to that and
  // cuts the bits a Real6 value does not hold. That gives the nearest Real6
  // value of the total wherever the total keeps the sum's sign and binade and
  // lies off a midpoint. The step is one addition and two bitwise operations
  // of the floating-point domain; the rounding by bits above needs integer
  // operations, and each crossing between the domains adds a cycle.
  static __m128d Cut(__m128d total) {
    return _mm_and_pd(total, _mm_castsi128_pd(_mm_set1_epi64x(~std::int64_t{0x1fff})));
  }
  static __m128d Biased(__m128d sum) {
    return _mm_or_pd(sum, _mm_castsi128_pd(_mm_set1_epi64x(0x1000)));
  }
  // A biased chain starting from sum; from 0, the first total is the first
  // summand itself, and half a unit of its binade, with its sign, biases it.
  static __m128d StartBiased(double sum, double firstTerm) {
    if (sum != 0.0) return Biased(_mm_set_sd(sum));
    const auto signAndExponent = std::bit_cast<std::uint64_t>(firstTerm) & 0xfff0000000000000;
    return _mm_set_sd(std::bit_cast<double>(signAndExponent) * 0x1p-40);
  }

  // Running sums side by side (kSums), each step adding terms[s][k] to sum s
  // and rounding to Real6, from step begin on. Runs until end or the first
  // step whose rounding EstimateSum and RoundSurely do not settle, and returns
  // that step (or end), with `sums` holding the sums before it.
  //
  // Each step of the chain is only its addition and its rounding by bits
  // (kBiased: the cut of the biased sum). The test of each step runs off the
  // chain, a few vectors of steps behind it and in between its steps, so that
  // the processor overlaps the two. A step that fails its test ends the run
  // there. A biased chain's test takes each step as the scalar code does, from
  // the chain's sum before it, and checks the chain's result too: where only
  // the chain went astray (its sum changed sign or binade), the step takes the
  // test's value and the chain starts again after it. Either way what the
  // chain did past that step is dropped.
  //
  // Where open is given (a chain by bits only), a step that fails its test
  // does not end the run: the chain goes on from the nearest Real6 values of
  // its totals, and the step is noted in open for the caller to settle. The
  // run then ends at end or after the kMaxOpenSteps-th such step.
  template <int kSums, bool kBiased>
  static int RunSums(const std::array<const double*, kSums>& terms,
                     const std::array<const double*, kSums>& bounds, int begin, int end,
                     double* sums, OpenSteps* open = nullptr) {
    static_assert(!kBiased || kSums == 1);
    static_assert(kSums <= kMaxRunningSums);
    // Steps the test stays behind the chain: close enough that a failed step
    // wastes little of the chain, far enough that the test's loads find the
    // chain's stores done (12 measured best on four lanes, 16 on eight).
    constexpr int kLag = kLanes == 8 ? 16 : 12;
    static_assert(kLag % kLanes == 0);
    // chain[s][origin] is sum s where the chain started, chain[s][i + 1] its
    // total at step i, or for a biased chain its sum after that step.
    alignas(64) double chain[kSums][kPaddedSlots + kLanes];
    int origin = begin;
    const auto before = [&](int s, int i) {
      return kBiased || i == origin ? chain[s][i] : Nearest(chain[s][i]);
    };
    __m128d running[kSums];
    const auto start = [&](int from) {
      origin = from;
      _Pragma("GCC unroll 4") for (int s = 0; s < kSums; ++s) {
        chain[s][from] = sums[s];
        running[s] =
            kBiased ? StartBiased(sums[s], from < end ? terms[s][from] : 0.0) : _mm_set_sd(sums[s]);
      }
    };
    const auto step = [&](int i) {
      _Pragma("GCC unroll 4") for (int s = 0; s < kSums; ++s) {
        const __m128d total = _mm_add_sd(running[s], _mm_load_sd(terms[s] + i));
        if constexpr (kBiased) {
          const __m128d cut = Cut(total);
          _mm_store_sd(chain[s] + i + 1, cut);
          running[s] = Biased(cut);
        } else {
          _mm_store_sd(chain[s] + i + 1, total);
          running[s] = NearestOf(total);
        }
      }
    };
    start(begin);
    int chained = begin;  // the first step the chain has not taken
    int tested = begin;   // the first step not tested
    while (tested < end) {
      if (chained + kLanes <= end) {
#pragma GCC unroll 4
        for (int u = 0; u < kLanes; ++u) step(chained + u);
        chained += kLanes;
      } else {
        for (; chained < end; ++chained) step(chained);
      }
      if (chained - tested < kLag && chained < end) continue;
      // The steps from `tested`, the first `live` of them; in a block short
      // of a whole vector the lanes past them read as 0.
      const int live = chained - tested < kLanes ? chained - tested : kLanes;
      Bits liveLanes;
      __builtin_memcpy(&liveLanes, kLiveLanes.data() + kLanes - live, sizeof liveLanes);
      const auto lanes = [&](const double* from) {
        return live == kLanes ? Load(from) : Select(liveLanes, Load(from), Pack{});
      };
      int failed = 0;
      int astray = 0;
      int failedBy[kSums];
      _Pragma("GCC unroll 4") for (int s = 0; s < kSums; ++s) {
        const Pack termBound = lanes(bounds[s] + tested);
        const Pack after = lanes(chain[s] + tested + 1);
        const Pack total = kBiased ? lanes(chain[s] + tested) + lanes(terms[s] + tested) : after;
        Pack rounded;
        failedBy[s] =
            Lanes::FailedLanes(RoundSurely(total, termBound + Abs(total) * 0x1p-52, rounded));
        failed |= failedBy[s];
        if constexpr (kBiased)
          astray |=
              Lanes::FailedLanes(reinterpret_cast<Bits>(rounded) == reinterpret_cast<Bits>(after));
      }
      const int stops = (failed | astray) & ((1 << live) - 1);
      if (stops == 0) {
        tested += live;
        continue;
      }
      if (!kBiased && open != nullptr) {
        for (int rest = stops; rest != 0; rest &= rest - 1) {
          const int lane = __builtin_ctz(rest);
          const int at = tested + lane;
          const int n = open->count++;
          open->step[n] = at;
          open->failed[n] = 0;
          for (int s = 0; s < kSums; ++s) {
            open->failed[n] |= (failedBy[s] >> lane & 1) << s;
            open->before[n][s] = before(s, at);
            open->after[n][s] = Nearest(chain[s][at + 1]);
          }
          if (open->count == kMaxOpenSteps) {
            for (int s = 0; s < kSums; ++s) sums[s] = open->after[n][s];
            return at + 1;
          }
        }
        tested += live;
        continue;
      }
      const int lane = __builtin_ctz(stops);
      const int stop = tested + lane;
      for (int s = 0; s < kSums; ++s) sums[s] = before(s, stop);
      if ((failed >> lane & 1) != 0) return stop;
      for (int s = 0; s < kSums; ++s) sums[s] = Nearest(sums[s] + terms[s][stop]);
      start(stop + 1);
      chained = tested = stop + 1;
    }
    for (int s = 0; s < kSums; ++s) sums[s] = before(s, end);
    return end;
  }

  // Lanes where mask is set from a, the others from b.
  static Pack Select(Bits mask, Pack a, Pack b) {
    return reinterpret_cast<Pack>((reinterpret_cast<Bits>(a) & mask) |
                                  (reinterpret_cast<Bits>(b) & ~mask));
  }

  // MapDistanceOf in every lane: EstimateSquaredDistance, then EstimateRoot of
  // the rounded square. Returns the lanes it does not settle.
  // Lanes that carry no pair (the row's own slot, a distance left open, the
  // padding past the end) compute on with the distance 1 instead, so that no
  // lane ever divides by zero or makes a NaN.
  static int MapDistances(Pack xp, Pack yp, Pack xk, Pack yk, Pack& distance) {
    const Pack dx = xp - xk;
    const Pack dy = yp - yk;
    const Pack squared = dx * dx + dy * dy;
    Pack squaredReal6;
    // Both bounds are tight: each a product by a power of two, exact in the
    // range.
    const Bits squaredSure = RoundSurely<false, true>(squared, squared * 0x1p-50, squaredReal6);
    // Where the square is settled it lies in [2^-120, 2^120], so its root lies
    // well inside the range; elsewhere the lane fails already.
    const Pack root = Lanes::Sqrt(squaredReal6);
    const Bits sure = squaredSure & RoundSurely<true, true>(root, root * 0x1p-52, distance);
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

  // Each kernel reads its inputs from a copy of its own, which no store to
  // the row can change: otherwise each vector would load them again.
  static void FillDerivativeRow(const RowInputs& inputs, DerivativeRow& row) {
    const RowInputs in = inputs;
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
      Store(row.terms[0] + k, gradient);
      Store(row.terms[1] + k, curvature);
      Store(row.bounds[0] + k, gradientBound);
      Store(row.bounds[1] + k, curvatureBound);
    }
  }

  static void FillErrorRow(const RowInputs& inputs, ErrorRow& row) {
    const RowInputs in = inputs;
    FillDistances(in, row.distance, row.unsure, row.unsureCount);
    for (int j = 0; j < in.end; j += kLanes) {
      // EstimateErrorTerm.
      const Pack mismatch = Load(in.compositionRow + j) - Load(row.distance + j);
      const Pack term = mismatch * mismatch * Load(in.inverseRow + j);
      Store(row.terms + j, term);
      Store(row.bounds + j, term * 0x1p-49);
    }
  }
};

}  // namespace core

// The entry points of term_rows.h for one build (Wide or Portable) of the
// kernels with the given Lanes; each build's file says it once. The error sum
// only grows (no summand is negative), so it seldom changes binade and takes
// the biased chain; the gradient sums change sign all the time. Two
// derivative rows' sums may run side by side over steps both can take.
#define AMINOMAP_ROW_KERNELS(Build, Lanes)                                                        \
  void FillDerivativeRow##Build(const RowInputs& in, DerivativeRow& row) {                        \
    LaneKernels<Lanes>::FillDerivativeRow(in, row);                                               \
  }                                                                                               \
  void FillErrorRow##Build(const RowInputs& in, ErrorRow& row) {                                  \
    LaneKernels<Lanes>::FillErrorRow(in, row);                                                    \
  }                                                                                               \
  int RunDerivativeSums##Build(const DerivativeRow& row, int begin, int end, double* sums,        \
                               OpenSteps& open) {                                                 \
    open.count = 0;                                                                               \
    return LaneKernels<Lanes>::RunSums<2, false>(                                                 \
        {row.terms[0], row.terms[1]}, {row.bounds[0], row.bounds[1]}, begin, end, sums, &open);   \
  }                                                                                               \
  int RunPairedDerivativeSums##Build(const DerivativeRow& first, const DerivativeRow& second,     \
                                     int begin, int end, double* sums, OpenSteps& open) {         \
    open.count = 0;                                                                               \
    return LaneKernels<Lanes>::RunSums<4, false>(                                                 \
        {first.terms[0], first.terms[1], second.terms[0], second.terms[1]},                       \
        {first.bounds[0], first.bounds[1], second.bounds[0], second.bounds[1]}, begin, end, sums, \
        &open);                                                                                   \
  }                                                                                               \
  int RunErrorSum##Build(const ErrorRow& row, int begin, int end, double* sum) {                  \
    return LaneKernels<Lanes>::RunSums<1, true>({row.terms}, {row.bounds}, begin, end, sum);      \
  }
