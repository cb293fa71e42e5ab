/*
 * Lowers the error of a whole layout by moving all points at once and keeping a move unless the
 * error rises. Each sweep yields both the error of a trial layout and the sums for the step after
 * it, so a kept trial needs no second sweep. MapCompositions alternates between two padded
 * buffers: Candidate fills the spare one, the pass measures it, and a kept trial is swapped in.
 */
#include "scale/sammon_run.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "scale/run_watch.h"
#include "scale/sammon_pass.h"
#include "scale/step_control.h"
#include "scale/worker_pool.h"

namespace scale {

namespace {

// A layout padded to the pass's stride.
struct PaddedLayout {
  // The vectors start as zeros, and later writes touch the real points alone, so the padding stays
  // zero through every swap, as the pass requires.
  explicit PaddedLayout(std::size_t stride) : x(stride), y(stride) {}
  std::vector<double> x, y;
};

// Has to run before Padded, which copies the start's full length into buffers sized for the
// compositions.
void CheckStart(const Layout& start, std::size_t count) {
  if (start.x.size() != count || start.y.size() != count)
    throw std::invalid_argument("the start holds " + std::to_string(start.x.size()) +
                                " points for " + std::to_string(count) + " compositions");
  for (std::size_t p = 0; p < count; ++p)
    for (const double v : {start.x[p], start.y[p]})
      if (!std::isfinite(v) || std::fabs(v) > kFarCoordinate)
        throw std::invalid_argument("a start coordinate is not finite or too large");
}

PaddedLayout Padded(const Layout& layout, std::size_t stride) {
  PaddedLayout padded(stride);
  std::copy(layout.x.begin(), layout.x.end(), padded.x.begin());
  std::copy(layout.y.begin(), layout.y.end(), padded.y.begin());
  return padded;
}

struct Steps {
  explicit Steps(std::size_t count) : x(count), y(count) {}
  std::vector<double> x, y;
};

// Steps are at most the mean composition distance long. False when no point
// moves (every pair identical or coincident): no step can change the error.
bool TakeSteps(const PassSums& sums, double longest, Steps& steps) {
  bool moves = false;
  for (std::size_t p = 0; p < steps.x.size(); ++p) {
    steps.x[p] = NewtonStep(sums.e1x[p], sums.e2x[p]);
    steps.y[p] = NewtonStep(sums.e1y[p], sums.e2y[p]);
    CapStep(steps.x[p], steps.y[p], longest);
    moves = moves || steps.x[p] != 0 || steps.y[p] != 0;
  }
  return moves;
}

// Divides by the number of pairs, 4 * 3 / 2 = 6 for four points, so count must be at least 2.
// Converting before multiplying keeps a large count from overflowing.
double MeanDistance(const PassSums& sums, std::size_t count) {
  double sum = 0;
  for (std::size_t p = 0; p < count; ++p) sum += sums.distance[p];
  return sum / (static_cast<double>(count) * static_cast<double>(count - 1) / 2);
}

// The candidate from layout by factor times steps; false when a coordinate
// would leave the range that the kernels take.
bool Candidate(const PaddedLayout& layout, const Steps& steps, double factor,
               PaddedLayout& candidate) {
  for (std::size_t p = 0; p < steps.x.size(); ++p) {
    candidate.x[p] = layout.x[p] + factor * steps.x[p];
    candidate.y[p] = layout.y[p] + factor * steps.y[p];
    // The negated comparison rejects NaN too. A false return leaves candidate partly written,
    // which does no harm because the next try starts again from layout.
    if (!(std::fabs(candidate.x[p]) <= kFarCoordinate) ||
        !(std::fabs(candidate.y[p]) <= kFarCoordinate))
      return false;
  }
  return true;
}

}  // namespace

MapResult MapCompositions(std::span<const Composition> compositions, const Layout& start,
                          const MapSettings& settings,
                          const std::function<void(const IterationReport&)>& progress) {
  if (compositions.size() < 2 || !HasTwoDistinct(compositions))
    throw MappingRefused("fewer than two distinct compositions: there is nothing to map");
  const std::size_t count = compositions.size();
  CheckStart(start, count);
  const SammonPass pass(compositions);
  WorkerPool pool(std::min(settings.threads, pass.UsefulThreads()));
  PassSums sums(pass.stride());
  PaddedLayout layout = Padded(start, pass.stride());
  PaddedLayout candidate(pass.stride());
  Steps steps(count);

  MapResult result;
  pass.Run(layout.x.data(), layout.y.data(), pool, sums);
  result.passes = 1;
  double stress = PassStress(sums, count);
  result.startStress = stress;
  // Taken once, since composition distances stay the same whatever the layout.
  const double longest = MeanDistance(sums, count);
  bool moves = TakeSteps(sums, longest, steps);
  StepControl control;
  while (moves && result.iterations < settings.iterations) {
    bool kept = false;
    for (;;) {
      if (Candidate(layout, steps, control.factor(), candidate)) {
        if (settings.stop && *settings.stop) throw Stopped("the map was stopped");
        // Overwrites sums even when the trial is then taken back. Retries therefore work from the
        // stored steps, which are recomputed only after a kept trial, while sums still describes
        // it.
        pass.Run(candidate.x.data(), candidate.y.data(), pool, sums);
        ++result.passes;
        const double candidateStress = PassStress(sums, count);
        if (candidateStress <= stress) {
          const double improvement = stress - candidateStress;
          kept = true;
          std::swap(layout, candidate);
          moves = TakeSteps(sums, longest, steps);
          control.Kept();
          ++result.iterations;
          // Compares with the error before this step, so stress is updated afterwards. From 0.2
          // with a tolerance of 1e-5, a gain below 0.000002 settles.
          const bool settled = improvement < settings.tolerance * stress;
          stress = candidateStress;
          if (progress) progress({result.iterations, settings.iterations, stress});
          // Clearing kept ends the outer loop; the step itself stays in layout and has been
          // counted and reported.
          if (settled) kept = false;
          break;
        }
      }
      if (!control.TakenBack()) break;
    }
    if (!kept) break;
  }
  result.stress = stress;
  result.layout.x.assign(layout.x.begin(), layout.x.begin() + count);
  result.layout.y.assign(layout.y.begin(), layout.y.begin() + count);
  return result;
}

}  // namespace scale
