// The row kernels do lane by lane what the scalar estimates and the sure
// rounding do, so the bounds proved for those hold for every lane: every
// build must give the scalar bits, and stop its sums where the scalar steps
// fail.

#include "core/kernels/term_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/double_terms.h"
#include "core/numeric.h"
#include "core/sure_rounding.h"
#include "simd/simd_level.h"

namespace {

using core::DerivativeRow;
using core::ErrorRow;
using core::Estimate;
using core::kPaddedSlots;
using core::RowInputs;

// Comparing bit patterns tells 0.0 from -0.0 and lets a NaN match the same NaN, neither of which
// == on doubles does.
std::uint64_t Bits(double v) { return std::bit_cast<std::uint64_t>(v); }
double Stored(long double v) { return core::Real6::Round(v); }

using simd::Level;

// A row's inputs: positions at one scale or spread over the whole range, some
// coincident with the row's own slot or nearly so, where the estimates fail.
struct Plane {
  alignas(64) double x[kPaddedSlots]{};
  alignas(64) double y[kPaddedSlots]{};
  alignas(64) double dStar[kPaddedSlots]{};
  alignas(64) double inverse[kPaddedSlots]{};

  // The inputs only point into the plane's arrays, so the plane must outlive them. The axis of the
  // derivatives is chosen by passing x or y a second time, together with the matching coordinate
  // of slot p.
  RowInputs Inputs(int p, int end, bool alongX) const {
    return RowInputs{x, y, alongX ? x : y, dStar, inverse, x[p], y[p], alongX ? x[p] : y[p], end};
  }
};

// The seed fixes the whole plane, so each build is given the same rows. With everyScale the
// coordinates have either sign and run from 2^-70 to 2^70; a difference near 2^70 squares to about
// 2^140, beyond the range RoundSurely decides, so such pairs must turn up as unsure.
Plane RandomPlane(std::uint32_t seed, bool everyScale) {
  std::mt19937_64 random(seed);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::uniform_real_distribution<double> exponent(-70.0, 70.0);
  const auto value = [&] {
    return everyScale ? (unit(random) < 0.5 ? -1 : 1) * std::exp2(exponent(random)) : unit(random);
  };
  Plane plane;
  // Slots from kSlotCount up to kPaddedSlots keep the zeros of their initializers; they are
  // padding and no row's end reaches past kSlotCount.
  for (int k = 0; k < core::kSlotCount; ++k) {
    plane.x[k] = Stored(value());
    plane.y[k] = Stored(value());
    plane.dStar[k] = Stored(k % 7 == 0 ? 1e-15L : 0.05 + unit(random));
    plane.inverse[k] = 1.0 / plane.dStar[k];
    // Slots 3, 25, 47 and so on coincide with slot 0 exactly, and 14, 36, 58 differ from it in y
    // by a factor of 1 + 2^-38. That offset survives Stored, because a Real6 keeps 39 of the 52
    // fraction bits.
    if (k % 11 == 3) {  // coincident with slot 0, or a hair away
      plane.x[k] = plane.x[0];
      plane.y[k] = k % 22 == 3 ? plane.y[0] : Stored(plane.y[0] * (1.0 + 0x1p-38));
    }
  }
  return plane;
}

// The scalar map distance of the fast sums, or nothing where it gives way.
bool ScalarDistance(const RowInputs& in, int k, double& distance) {
  // Two roundings follow one another: the root is estimated from the square already rounded to
  // Real6, not from its estimate. If either rounding is unsure the whole distance is, and the
  // caller must not use it.
  const Estimate squared = core::EstimateSquaredDistance(in.xp, in.yp, in.x[k], in.y[k]);
  double squaredReal6 = 0.0;
  if (!core::RoundSurely(squared.value, squared.bound, squaredReal6)) return false;
  const Estimate root = core::EstimateRoot(squaredReal6);
  return core::RoundSurely(root.value, root.bound, distance);
}

void ExpectSameBits(double lane, double scalar, const std::string& what) {
  EXPECT_EQ(Bits(lane), Bits(scalar)) << what << std::hexfloat << ": " << lane << " vs " << scalar;
}

// Works out each pair again with the scalar functions and compares all that the kernel stored for
// it. Pairs without a sure distance are only gathered, in ascending order, and their lanes are not
// looked at; the kernel must list the same pairs in the same order.
void ExpectDerivativeRowAsScalar(const RowInputs& in, const DerivativeRow& row) {
  std::vector<int> unsure;
  for (int k = 0; k < in.end; ++k) {
    SCOPED_TRACE("pair " + std::to_string(k));
    double d = 0.0;
    if (!ScalarDistance(in, k, d)) {
      unsure.push_back(k);
      continue;
    }
    ExpectSameBits(row.distance[k], d, "distance");
    const core::PairFactors factors(in.compositionRow[k], d);
    const Estimate gradient = core::EstimateGradientTerm(factors, in.ap, in.along[k]);
    const Estimate curvature = core::EstimateCurvatureTerm(factors, in.ap, in.along[k]);
    // Index 0 holds the gradient and index 1 the curvature, the order in which the sums read them
    // later. The bounds must match to the bit as well, since they decide where a sum's rounding
    // counts as sure.
    ExpectSameBits(row.terms[0][k], gradient.value, "gradient");
    ExpectSameBits(row.bounds[0][k], gradient.bound, "gradient bound");
    ExpectSameBits(row.terms[1][k], curvature.value, "curvature");
    ExpectSameBits(row.bounds[1][k], curvature.bound, "curvature bound");
  }
  // Only the first unsureCount entries of the list are compared.
  EXPECT_EQ(std::vector<int>(row.unsure, row.unsure + row.unsureCount), unsure);
}

void ExpectErrorRowAsScalar(const RowInputs& in, const ErrorRow& row) {
  std::vector<int> unsure;
  for (int j = 0; j < in.end; ++j) {
    SCOPED_TRACE("pair " + std::to_string(j));
    double d = 0.0;
    if (!ScalarDistance(in, j, d)) {
      unsure.push_back(j);
      continue;
    }
    ExpectSameBits(row.distance[j], d, "distance");
    // The error term takes the stored inverse besides the composition distance, so both arrays of
    // the plane must belong to the same slots.
    const Estimate term = core::EstimateErrorTerm(in.compositionRow[j], in.inverseRow[j], d);
    ExpectSameBits(row.terms[j], term.value, "error term");
    ExpectSameBits(row.bounds[j], term.bound, "error bound");
  }
  EXPECT_EQ(std::vector<int>(row.unsure, row.unsure + row.unsureCount), unsure);
}

TEST(TermRowsTest, EveryBuildFillsRowsAsTheScalarEstimates) {
  // Every level the processor runs, each tested alike, its kernels taken as
  // the rows take them.
  for (const Level level : simd::LevelsOfProcessor()) {
    SCOPED_TRACE(std::string(simd::NameOf(level)));
    const simd::ScopedLevel scoped(level);
    ASSERT_EQ(simd::LevelInUse(), level);
    const core::RowKernels& kernels = core::RowKernelsInUse();
    for (const bool everyScale : {false, true}) {
      const Plane plane = RandomPlane(everyScale ? 31 : 32, everyScale);
      for (const int end : {0, 1, 5, 64, 239, core::kSlotCount}) {
        for (const int p : {0, end / 2}) {
          SCOPED_TRACE("end " + std::to_string(end) + ", slot " + std::to_string(p));
          DerivativeRow derivativeRow;
          const RowInputs in = plane.Inputs(p, end, p % 2 == 0);
          kernels.fillDerivativeRow(in, derivativeRow);
          ExpectDerivativeRowAsScalar(in, derivativeRow);
          ErrorRow errorRow;
          kernels.fillErrorRow(in, errorRow);
          ExpectErrorRowAsScalar(in, errorRow);
          if (HasFailure()) return;
        }
      }
    }
  }
}

// Summands whose sums often land near a Real6 midpoint or fall out of range,
// so that runs stop early and often.
void FillSummands(std::mt19937_64& random, double* terms, double* bounds) {
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (int v = 0; v < kPaddedSlots; ++v) {
    const double draw = unit(random);
    // Zeros and 2^-125 come up about once in fifty draws each; 2^-125 lies below the range
    // RoundSurely decides. The rest have magnitudes up to 2^20, and the shift by 0.3 makes
    // positive terms more frequent, so that sums tend to grow.
    terms[v] = draw < 0.02   ? 0.0
               : draw < 0.04 ? 0x1p-125
                             : Stored((unit(random) - 0.3) * std::exp2(40.0 * unit(random) - 20));
    // Near 1.0 the wide bound 2^-42 is 1024 units of 2^-52, while Real6 midpoints lie 8192 such
    // units apart, so about one total in four comes within reach of a midpoint. The narrow bound
    // 2^-49 is only 8 units.
    bounds[v] = std::fabs(terms[v]) * (unit(random) < 0.1 ? 0x1p-42 : 0x1p-49);
  }
}

// The scalar steps of one sum: where the first fails, and the sum before it.
int ScalarStopRun(const double* terms, const double* bounds, int begin, int end, double& sum) {
  for (int k = begin; k < end; ++k) {
    const Estimate total = core::EstimateSum(sum, Estimate{terms[k], bounds[k]});
    // RoundSurely leaves its output untouched when it fails, so sum still holds the total before
    // step k, which is what the caller compares.
    if (!core::RoundSurely(total.value, total.bound, sum)) return k;
  }
  return end;
}

// The nearest Real6 value by the bits of a double, as the runs take it.
double NearestBits(double v) {
  // Adding half of the last kept place and clearing the 13 dropped bits rounds to nearest: dropped
  // bits 0x0fff become 0x1fff and are cleared, while 0x1000 carries into the kept bits, so a
  // midpoint goes away from zero. A carry out of the fraction raises the exponent, which gives the
  // next power of two.
  return std::bit_cast<double>((Bits(v) + 0x1000) & ~std::uint64_t{0x1fff});
}

// The scalar steps of the sums of some derivative rows (two each: gradient,
// curvature), going on through the steps that fail from the nearest values of
// their totals, each such step noted; ending after the last that fits in the
// notes.
int ScalarRunOn(const std::vector<const DerivativeRow*>& rows, int begin, int end, double* sums,
                core::OpenSteps& open) {
  const int count = 2 * static_cast<int>(rows.size());
  open.count = 0;
  for (int k = begin; k < end; ++k) {
    double next[core::kMaxRunningSums];
    int failed = 0;
    for (int s = 0; s < count; ++s) {
      // Sum s belongs to row s / 2 and takes that row's term s % 2, so sum 3 is the curvature of
      // the second row.
      const DerivativeRow& row = *rows[s / 2];
      const Estimate total =
          core::EstimateSum(sums[s], Estimate{row.terms[s % 2][k], row.bounds[s % 2][k]});
      if (!core::RoundSurely(total.value, total.bound, next[s])) {
        // Bit s marks sum s: if the first row's curvature and the second row's gradient fail
        // together, failed is 2 | 4 = 6. The nearest value has to be filled in here because the
        // failed rounding wrote nothing to next.
        failed |= 1 << s;
        next[s] = NearestBits(total.value);
      }
    }
    if (failed != 0) {
      // A step takes one note however many of its sums failed, and the note keeps all the sums,
      // the sure ones included. The index stays in range because the loop returns as soon as the
      // notes are full.
      const int n = open.count++;
      open.step[n] = k;
      open.failed[n] = failed;
      for (int s = 0; s < count; ++s) {
        open.before[n][s] = sums[s];
        open.after[n][s] = next[s];
      }
    }
    // The sums move on only after the note is made, since the note needs their values from before
    // the step.
    for (int s = 0; s < count; ++s) sums[s] = next[s];
    // Step k is already in the sums, so a caller going on from here starts at k + 1.
    if (open.count == core::kMaxOpenSteps) return k + 1;
  }
  return end;
}

void ExpectSameOpenSteps(const core::OpenSteps& lanes, const core::OpenSteps& scalar, int sums) {
  // The assertion leaves the function when the counts differ, so the loop never compares notes
  // that only one side made.
  ASSERT_EQ(lanes.count, scalar.count);
  for (int n = 0; n < scalar.count; ++n) {
    SCOPED_TRACE("open step " + std::to_string(n));
    EXPECT_EQ(lanes.step[n], scalar.step[n]);
    EXPECT_EQ(lanes.failed[n], scalar.failed[n]);
    for (int s = 0; s < sums; ++s) {
      ExpectSameBits(lanes.before[n][s], scalar.before[n][s], "sum before");
      ExpectSameBits(lanes.after[n][s], scalar.after[n][s], "sum after");
    }
  }
}

TEST(TermRowsTest, EveryBuildRunsTheSumsAsTheScalarStepsWhereverTheyFail) {
  // Every level the processor runs, each tested alike, its kernels taken as
  // the rows take them.
  for (const Level level : simd::LevelsOfProcessor()) {
    SCOPED_TRACE(std::string(simd::NameOf(level)));
    const simd::ScopedLevel scoped(level);
    ASSERT_EQ(simd::LevelInUse(), level);
    const core::RowKernels& kernels = core::RowKernelsInUse();
    std::mt19937_64 random(41);
    int derivativeRunsWithOpenSteps = 0;
    int derivativeRunsEndedByTheirNotes = 0;
    int pairedRunsWithOpenStepsOfBoth = 0;
    int pairedRunsEndedByTheirNotes = 0;
    int errorStops = 0;
    for (int trial = 0; trial < 400; ++trial) {
      DerivativeRow derivativeRow;
      DerivativeRow secondRow;
      ErrorRow errorRow;
      for (int s = 0; s < 2; ++s) {
        FillSummands(random, derivativeRow.terms[s], derivativeRow.bounds[s]);
        FillSummands(random, secondRow.terms[s], secondRow.bounds[s]);
      }
      FillSummands(random, errorRow.terms, errorRow.bounds);
      const int end = static_cast<int>(random() % (core::kSlotCount + 1));
      const int begin = static_cast<int>(random() % (end + 1));
      const double start[2] = {Stored(static_cast<double>(random() % 5) - 2.0), 0.25};
      SCOPED_TRACE("trial " + std::to_string(trial));
      double lanes[2] = {start[0], start[1]};
      double scalar[2] = {start[0], start[1]};
      core::OpenSteps laneSteps;
      core::OpenSteps scalarSteps;
      const int ended = kernels.runDerivativeSums(derivativeRow, begin, end, lanes, laneSteps);
      EXPECT_EQ(ended, ScalarRunOn({&derivativeRow}, begin, end, scalar, scalarSteps));
      ExpectSameBits(lanes[0], scalar[0], "gradient sum");
      ExpectSameBits(lanes[1], scalar[1], "curvature sum");
      ExpectSameOpenSteps(laneSteps, scalarSteps, 2);
      derivativeRunsWithOpenSteps += scalarSteps.count > 0;
      derivativeRunsEndedByTheirNotes += ended < end;
      // Two rows side by side: each sum as its own row's scalar steps, the
      // open steps of both noted in one list.
      {
        SCOPED_TRACE("two rows");
        const double second[2] = {-start[0], 0.5};
        double pairedLanes[4] = {start[0], start[1], second[0], second[1]};
        double pairedScalar[4] = {start[0], start[1], second[0], second[1]};
        const int pairedEnd = kernels.runPairedDerivativeSums(derivativeRow, secondRow, begin, end,
                                                              pairedLanes, laneSteps);
        EXPECT_EQ(pairedEnd,
                  ScalarRunOn({&derivativeRow, &secondRow}, begin, end, pairedScalar, scalarSteps));
        for (int s = 0; s < 4; ++s)
          ExpectSameBits(pairedLanes[s], pairedScalar[s], "sum " + std::to_string(s));
        ExpectSameOpenSteps(laneSteps, scalarSteps, 4);
        int failedRows = 0;
        for (int n = 0; n < scalarSteps.count; ++n)
          failedRows |= ((scalarSteps.failed[n] & 3) != 0 ? 1 : 0) |
                        ((scalarSteps.failed[n] & 12) != 0 ? 2 : 0);
        pairedRunsWithOpenStepsOfBoth += failedRows == 3;
        pairedRunsEndedByTheirNotes += pairedEnd < end;
      }
      double lane = start[0];
      double single = start[0];
      const int stop = kernels.runErrorSum(errorRow, begin, end, &lane);
      EXPECT_EQ(stop, ScalarStopRun(errorRow.terms, errorRow.bounds, begin, end, single));
      ExpectSameBits(lane, single, "error sum");
      errorStops += stop < end;
      if (HasFailure()) return;
    }
    // Every way a run goes was taken.
    EXPECT_GT(derivativeRunsWithOpenSteps, 100);
    EXPECT_GT(derivativeRunsEndedByTheirNotes, 20);
    EXPECT_GT(pairedRunsWithOpenStepsOfBoth, 100);
    EXPECT_GT(pairedRunsEndedByTheirNotes, 40);
    EXPECT_GT(errorStops, 100);
  }
}

TEST(TermRowsTest, TheKernelsInUseAreThoseOfTheWidestLevelWithinTheLimit) {
  for (const Level limit : {Level::Portable, Level::Avx2, Level::Avx512}) {
    SCOPED_TRACE(std::string(simd::NameOf(limit)));
    const simd::ScopedLevel scoped(limit);
    EXPECT_EQ(simd::LevelInUse(), std::min(limit, simd::WidestLevel()));
    EXPECT_EQ(&core::RowKernelsInUse(), &core::RowKernelsOf(simd::LevelInUse()));
  }
  // Each level has kernels of its own.
  EXPECT_NE(&core::RowKernelsOf(Level::Portable), &core::RowKernelsOf(Level::Avx2));
  EXPECT_NE(&core::RowKernelsOf(Level::Avx2), &core::RowKernelsOf(Level::Avx512));
  EXPECT_EQ(core::RowKernelsOf(Level::Portable).fillErrorRow, &core::FillErrorRowPortable);
  EXPECT_EQ(core::RowKernelsOf(Level::Avx2).fillErrorRow, &core::FillErrorRowWide);
  EXPECT_EQ(core::RowKernelsOf(Level::Avx512).fillErrorRow, &core::FillErrorRowWideEight);
}

}  // namespace
