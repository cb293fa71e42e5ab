#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "scale/compositions.h"
#include "scale/placing_sums.h"
#include "scale/sammon_run.h"
#include "simd/simd_level.h"

namespace scale {

// A finished map that stays fixed while points are placed into it one at a
// time, each alone: a placed point never moves another or sees another.
class FixedMap {
 public:
  // Throws std::invalid_argument when layout and compositions differ in size,
  // when the map is empty, or for a coordinate that is not finite or beyond
  // kFarCoordinate. Points are placed with the kernels of the SIMD level in
  // use when the map is made.
  FixedMap(std::span<const Composition> compositions, const Layout& layout);

  std::size_t stride() const { return stride_; }
  simd::Level level() const { return level_; }
  FixedPoints points() const;

 private:
  std::size_t count_;
  std::size_t stride_;
  simd::Level level_;
  std::vector<double> blocks_;
  std::vector<double> x_, y_;
};

struct PlaceSettings {
  int iterations = 100;     // kept steps at most
  double tolerance = 1e-6;  // stop when a kept step lowers the error by less, relatively
};

struct Placement {
  double x = 0;
  double y = 0;
  std::size_t nearest = 0;  // the fixed point the placing started from
  int iterations = 0;       // kept steps
};

// Places points one at a time: the map's Newton step for the one point, with
// the same step control, starting at the position of the nearest fixed
// point by composition (the first of equals). Holds the buffers of one point;
// use one Placer per thread. The result depends on the point and the map
// alone.
class Placer {
 public:
  Placer(const FixedMap& map, const PlaceSettings& settings);
  Placement Place(const Composition& point);

 private:
  const FixedMap& map_;
  PlaceSettings settings_;
  std::vector<double> target_;
};

}  // namespace scale
