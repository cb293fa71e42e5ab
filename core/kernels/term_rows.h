#pragma once

#include "core/padded_slots.h"

// simd/simd_level.h's, declared alone: nothing of that header is compiled
// for a wide vector unit.
namespace simd {
enum class Level;
}

namespace core {

// The summands of one row of the mapping sums, computed lane by lane for a
// whole row before any running sum takes them: the map distance of each pair
// (a Real6 value) and each summand's double estimate with its bound, as
// double_terms.h makes them. Pairs whose map distance the estimate does not
// settle are listed in `unsure`; their entries are left for the caller to
// fill the extended way.
//
// This header is also compiled for the wide vector unit, so it holds nothing
// that could be emitted out of line: plain data and declarations only.

// Slot p against every slot k of the run, along one axis.
struct DerivativeRow {
  alignas(64) double distance[kPaddedSlots];
  // Of pair k, terms[0][k] is the gradient's summand and terms[1][k] the
  // curvature's, bounds alike: the two sums run side by side.
  alignas(64) double terms[2][kPaddedSlots];
  alignas(64) double bounds[2][kPaddedSlots];
  int unsure[kPaddedSlots];
  int unsureCount;
};

// Slot i against slots 0 to i - 1, for the mapping error.
struct ErrorRow {
  alignas(64) double distance[kPaddedSlots];
  alignas(64) double terms[kPaddedSlots];
  alignas(64) double bounds[kPaddedSlots];
  int unsure[kPaddedSlots];
  int unsureCount;
};

// Where a row reads: the plane (padded arrays), the coordinate along which the
// derivatives go, and the composition distances (and their reciprocals) of
// the row's own slot, each readable up to the row's end rounded up to whole
// vectors.
struct RowInputs {
  const double* x;
  const double* y;
  const double* along;
  const double* compositionRow;
  const double* inverseRow;
  double xp;
  double yp;
  double ap;
  int end;  // pairs 0 to end - 1
};

// The steps of derivative rows' running sums that their estimates left open,
// in order: the run went on through each from the nearest Real6 values of
// its estimated totals, for the caller to settle and check. A run takes the
// two sums of a row (gradient, curvature) or of two rows side by side.
inline constexpr int kMaxOpenSteps = 8;
inline constexpr int kMaxRunningSums = 4;
struct OpenSteps {
  int count;
  int step[kMaxOpenSteps];
  int failed[kMaxOpenSteps];                      // the sums left open: bit s for sum s
  double before[kMaxOpenSteps][kMaxRunningSums];  // each sum before the step
  double after[kMaxOpenSteps][kMaxRunningSums];   // and after it, as the run took them
};

// The row kernels of one build.
struct RowKernels {
  // Fills terms, bounds and distance for k = 0 to end - 1 (the row's own slot
  // included, whatever it gives); along and inverseRow unused.
  void (*fillDerivativeRow)(const RowInputs& in, DerivativeRow& row);
  // Fills them for j = 0 to end - 1; along and ap unused.
  void (*fillErrorRow)(const RowInputs& in, ErrorRow& row);

  // The running sums over a filled row from pair begin on: each adds the
  // summands in order, rounding to Real6 after every addition. Derivative
  // rows carry two sums (gradient, curvature), error rows one.
  //
  // The derivative sums run on through the steps their estimates leave open,
  // noting each in open, and end at end or after the kMaxOpenSteps-th such
  // step; they return where they ended, with sums as the run took them there.
  int (*runDerivativeSums)(const DerivativeRow& row, int begin, int end, double* sums,
                           OpenSteps& open);
  // The same for two rows at once, over steps begin to end - 1 of both: sums
  // 0 and 1 are the first row's, 2 and 3 the second's. Each sum is the one
  // its row alone would give; the two rows' chains overlap.
  int (*runPairedDerivativeSums)(const DerivativeRow& first, const DerivativeRow& second, int begin,
                                 int end, double* sums, OpenSteps& open);
  // The error sum stops at end or at the first step its estimates leave open,
  // which it returns; sum then holds the sum before that step, for the caller
  // to take it the extended way.
  int (*runErrorSum)(const ErrorRow& row, int begin, int end, double* sum);
};

// The kernels of a level the processor runs, one build for each level: the
// portable one (SSE2, two lanes), and those for AVX2 (four lanes) and
// AVX-512F (eight). All give the same bits. A caller takes the level in use
// once for all the rows of a sum.
const RowKernels& RowKernelsOf(simd::Level level);
const RowKernels& RowKernelsInUse();

// The builds' entry points, each from a file of its own compiled for its
// vector unit; RowKernelsOf holds them.
void FillDerivativeRowWideEight(const RowInputs& in, DerivativeRow& row);
void FillErrorRowWideEight(const RowInputs& in, ErrorRow& row);
int RunDerivativeSumsWideEight(const DerivativeRow& row, int begin, int end, double* sums,
                               OpenSteps& open);
int RunPairedDerivativeSumsWideEight(const DerivativeRow& first, const DerivativeRow& second,
                                     int begin, int end, double* sums, OpenSteps& open);
int RunErrorSumWideEight(const ErrorRow& row, int begin, int end, double* sum);
void FillDerivativeRowWide(const RowInputs& in, DerivativeRow& row);
void FillErrorRowWide(const RowInputs& in, ErrorRow& row);
int RunDerivativeSumsWide(const DerivativeRow& row, int begin, int end, double* sums,
                          OpenSteps& open);
int RunPairedDerivativeSumsWide(const DerivativeRow& first, const DerivativeRow& second, int begin,
                                int end, double* sums, OpenSteps& open);
int RunErrorSumWide(const ErrorRow& row, int begin, int end, double* sum);
void FillDerivativeRowPortable(const RowInputs& in, DerivativeRow& row);
void FillErrorRowPortable(const RowInputs& in, ErrorRow& row);
int RunDerivativeSumsPortable(const DerivativeRow& row, int begin, int end, double* sums,
                              OpenSteps& open);
int RunPairedDerivativeSumsPortable(const DerivativeRow& first, const DerivativeRow& second,
                                    int begin, int end, double* sums, OpenSteps& open);
int RunErrorSumPortable(const ErrorRow& row, int begin, int end, double* sum);

}  // namespace core
