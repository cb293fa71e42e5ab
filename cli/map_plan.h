#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "scale/compositions.h"
#include "scale/sammon_run.h"

namespace cli {

// Above this many entries map goes through landmarks unless --landmarks is
// given, with this many landmarks.
inline constexpr std::size_t kLandmarkThreshold = 20000;
inline constexpr std::size_t kDefaultLandmarks = 10000;

// What map does with the compositions it has read, wherever they came from
// (the tool's inputs, or arrays of the Python module): the landmarks by the
// seeded rule, then the engine on all of them or through the landmarks.
struct MapPlan {
  std::vector<std::size_t> landmarks;  // every entry when there are few enough
  std::vector<scale::Composition> landmarkCompositions;
};

// The plan for compositions: `wanted` landmarks, or the default for their
// number. Throws std::invalid_argument (its text the reason) when the
// compositions, or the landmarks, hold fewer than two distinct ones.
MapPlan PlanMap(std::span<const scale::Composition> compositions, std::optional<std::size_t> wanted,
                std::uint64_t seed);

// The start of the landmarks for "pca" or "random"; nothing for any other
// name, which is a start table of every entry (for LandmarksOf).
std::optional<scale::Layout> NamedStart(const MapPlan& plan, const std::string& start,
                                        std::uint64_t seed);

// A layout of every entry cut to the landmarks.
scale::Layout LandmarksOf(const MapPlan& plan, const scale::Layout& all);

scale::MapResult RunPlan(std::span<const scale::Composition> compositions, const MapPlan& plan,
                         const scale::Layout& start, const scale::MapSettings& settings,
                         const std::function<void(const scale::IterationReport&)>& progress = {});

}  // namespace cli
