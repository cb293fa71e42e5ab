#pragma once

#include <atomic>
#include <functional>
#include <span>
#include <stdexcept>
#include <vector>

#include "scale/compositions.h"

namespace scale {

// A set the mapping cannot take: fewer than two distinct compositions.
class MappingRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Layout {
  std::vector<double> x;
  std::vector<double> y;
};

struct MapSettings {
  int iterations = 100;     // kept steps at most
  double tolerance = 1e-5;  // stop when a kept step lowers the error by less, relatively
  int threads = 1;
  // Once set, the run stops (Stopped) before its next sweep over the pairs.
  const std::atomic<bool>* stop = nullptr;
};

struct IterationReport {
  int iteration;   // kept steps so far
  int iterations;  // the most the run makes
  double stress;
};

struct MapResult {
  Layout layout;
  double startStress = 0;
  double stress = 0;
  int iterations = 0;  // kept steps
  int passes = 0;      // sweeps over all pairs, taken-back steps included
};

// Sammon's mapping by the classical diagonal Newton step: all points move at
// once from the previous layout, x and y each by its slope over the absolute
// value of its curvature, times the factor of StepControl. Pairs of identical
// compositions leave every sum. Stops after settings.iterations kept steps,
// when a kept step improves the error by less than settings.tolerance
// (relatively), or when no step lowers it. Refuses (MappingRefused) a set
// with fewer than two distinct compositions, and throws std::invalid_argument
// for a start of the wrong size or with a coordinate that is not finite or
// beyond kFarCoordinate. Throws Stopped when settings.stop is set.
MapResult MapCompositions(std::span<const Composition> compositions, const Layout& start,
                          const MapSettings& settings,
                          const std::function<void(const IterationReport&)>& progress = {});

}  // namespace scale
