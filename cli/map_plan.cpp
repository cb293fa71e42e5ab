/*
 * Chooses the landmarks among the compositions and runs the map with or without them. PlanMap
 * comes first; its plan holds indices into the compositions, so RunPlan needs the same list in the
 * same order, with a start such as NamedStart or LandmarksOf gives, one position per landmark.
 */
#include "cli/map_plan.h"

#include <stdexcept>

#include "scale/landmark_map.h"
#include "scale/landmarks.h"
#include "scale/starts.h"

namespace cli {

MapPlan PlanMap(std::span<const scale::Composition> compositions, std::optional<std::size_t> wanted,
                std::uint64_t seed) {
  if (!scale::HasTwoDistinct(compositions))
    throw std::invalid_argument(
        "fewer than two distinct compositions in the inputs: there is nothing to map");
  MapPlan plan;
  // Without a wanted number, up to kLandmarkThreshold compositions all become landmarks; above it,
  // kDefaultLandmarks are asked for.
  plan.landmarks = scale::ChooseLandmarks(
      compositions.size(),
      wanted.value_or(compositions.size() > kLandmarkThreshold ? kDefaultLandmarks
                                                               : compositions.size()),
      seed);
  for (const std::size_t k : plan.landmarks) plan.landmarkCompositions.push_back(compositions[k]);
  // Distinct inputs can still give landmarks that are all alike, for instance when 999 of 1,000
  // compositions are equal and the odd one is not chosen.
  if (!scale::HasTwoDistinct(plan.landmarkCompositions))
    throw std::invalid_argument(
        "the landmarks hold fewer than two distinct compositions: give more");
  return plan;
}

std::optional<scale::Layout> NamedStart(const MapPlan& plan, const std::string& start,
                                        std::uint64_t seed) {
  if (start == "pca") return scale::PrincipalComponentStart(plan.landmarkCompositions);
  if (start == "random") return scale::RandomStart(plan.landmarkCompositions, seed);
  // Any other name gives no layout and leaves the start to the caller.
  return std::nullopt;
}

scale::Layout LandmarksOf(const MapPlan& plan, const scale::Layout& all) {
  // Equal sizes mean that every point is a landmark. The layout is then passed on unchanged, so
  // the landmarks must stand in input order.
  if (plan.landmarks.size() == all.x.size()) return all;
  scale::Layout some;
  for (const std::size_t k : plan.landmarks) {
    some.x.push_back(all.x[k]);
    some.y.push_back(all.y[k]);
  }
  return some;
}

scale::MapResult RunPlan(std::span<const scale::Composition> compositions, const MapPlan& plan,
                         const scale::Layout& start, const scale::MapSettings& settings,
                         const std::function<void(const scale::IterationReport&)>& progress) {
  // When all compositions are landmarks, none is left to place through them, so they are mapped
  // directly.
  return plan.landmarks.size() == compositions.size()
             ? scale::MapCompositions(compositions, start, settings, progress)
             : scale::MapThroughLandmarks(compositions, plan.landmarks, start, settings, {},
                                          progress);
}

}  // namespace cli
