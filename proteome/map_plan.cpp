#include "proteome/map_plan.h"

#include "proteome/map_table.h"
#include "scale/landmark_map.h"
#include "scale/landmarks.h"
#include "scale/starts.h"

namespace proteome {

namespace {

struct MapPlan {
  std::vector<std::size_t> landmarks;  // every entry when there are few enough
  std::vector<scale::Composition> landmarkCompositions;
};

MapPlan PlanMap(std::span<const scale::Composition> compositions, std::optional<std::size_t> wanted,
                std::uint64_t seed) {
  if (!scale::HasTwoDistinct(compositions))
    throw NothingToMap(
        "fewer than two distinct compositions in the inputs: there is nothing to map");
  MapPlan plan;
  plan.landmarks = scale::ChooseLandmarks(
      compositions.size(),
      wanted.value_or(compositions.size() > kLandmarkThreshold ? kDefaultLandmarks
                                                               : compositions.size()),
      seed);
  for (const std::size_t k : plan.landmarks) plan.landmarkCompositions.push_back(compositions[k]);
  if (!scale::HasTwoDistinct(plan.landmarkCompositions))
    throw NothingToMap("the landmarks hold fewer than two distinct compositions: give more");
  return plan;
}

// A layout of every entry cut to the landmarks.
scale::Layout LandmarksOf(const MapPlan& plan, const scale::Layout& all) {
  if (plan.landmarks.size() == all.x.size()) return all;
  scale::Layout some;
  for (const std::size_t k : plan.landmarks) {
    some.x.push_back(all.x[k]);
    some.y.push_back(all.y[k]);
  }
  return some;
}

scale::Layout StartOf(const MapPlan& plan, const MapRequest& request) {
  if (const auto* given = std::get_if<scale::Layout>(&request.start))
    return LandmarksOf(plan, *given);
  const std::string& name = std::get<std::string>(request.start);
  if (name == "pca") return scale::PrincipalComponentStart(plan.landmarkCompositions);
  if (name == "random") return scale::RandomStart(plan.landmarkCompositions, request.seed);
  return LandmarksOf(plan, ReadStartTable(name, request.ids));
}

}  // namespace

scale::MapResult RunMap(const MapRequest& request,
                        const std::function<void(const scale::IterationReport&)>& progress) {
  const MapPlan plan = PlanMap(request.compositions, request.landmarks, request.seed);
  const scale::Layout start = StartOf(plan, request);
  return plan.landmarks.size() == request.compositions.size()
             ? scale::MapCompositions(request.compositions, start, request.settings, progress)
             : scale::MapThroughLandmarks(request.compositions, plan.landmarks, start,
                                          request.settings, {}, progress);
}

}  // namespace proteome
