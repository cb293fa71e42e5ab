#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "proteome/map_settings.h"
#include "scale/compositions.h"
#include "scale/sammon_run.h"

namespace proteome {

// Above this many entries a map goes through landmarks unless their number
// is given, with this many landmarks.
inline constexpr std::size_t kLandmarkThreshold = 20000;
inline constexpr std::size_t kDefaultLandmarks = 10000;

// A map of compositions, wherever they came from (aminomap-cli's inputs, or
// arrays of the Python module). start is "pca", "random" or the path of a
// start table (a CSV with x and y, one row per entry, checked against ids),
// or a start position for every entry.
struct MapRequest {
  std::span<const scale::Composition> compositions;
  std::variant<std::string, scale::Layout> start = std::string("pca");
  std::vector<std::string> ids;
  scale::MapSettings settings;
  std::uint64_t seed = *kSeed.defaultValue;
  std::optional<std::size_t> landmarks;  // none: all up to kLandmarkThreshold, the default beyond
};

// Compositions, or landmarks, with fewer than two distinct ones: nothing to
// map. The text is the reason; the inputs are to blame, not one line of them.
class NothingToMap : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// The landmarks a map of entries entries chooses: all of them when it maps
// them fully.
std::size_t LandmarkCount(std::size_t entries, std::optional<std::size_t> wanted);

// How a map run is followed: its iterations (of the landmarks, where there
// are landmarks), then the other entries placed so far (scale::PlacingWatch).
struct MapWatch {
  std::function<void(const scale::IterationReport&)> iterations;
  std::function<void(std::size_t)> placed;
  // With landmarks and placed, before the landmarks are mapped: the seconds
  // placing the others is foreseen to take, from a sample of them placed
  // into the landmarks' start (and thrown away).
  std::function<void(double)> placingForeseen;
};

// The map run: the landmarks by the seeded rule, their start, then the engine
// on all entries or through the landmarks. Throws NothingToMap, InputError
// for a start table that does not fit, and what the engine throws.
scale::MapResult RunMap(const MapRequest& request, const MapWatch& watch = {});

}  // namespace proteome
