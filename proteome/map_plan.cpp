#include "proteome/map_plan.h"

#include <algorithm>
#include <chrono>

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
  plan.landmarks =
      scale::ChooseLandmarks(compositions.size(), LandmarkCount(compositions.size(), wanted), seed);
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

// A sample of the entries is placed on one thread, and the others will be
// placed on every thread. Placed into the landmarks' start, entries take
// about twice the steps they take into the landmarks' map (measured on
// made-up proteomes of 30000 entries with 2000 to 10000 landmarks).
constexpr std::size_t kForesightSample = 64;
constexpr double kStartSteps = 2;

double ForeseePlacing(const MapRequest& request, const MapPlan& plan, const scale::Layout& start) {
  const std::size_t count = request.compositions.size();
  std::vector<scale::Composition> sample;
  for (std::size_t j = 0; j < kForesightSample; ++j) {
    const std::size_t k = j * count / kForesightSample;
    if (!std::binary_search(plan.landmarks.begin(), plan.landmarks.end(), k))
      sample.push_back(request.compositions[k]);
  }
  if (sample.empty()) return 0;
  const auto begin = std::chrono::steady_clock::now();
  scale::PlaceAll(scale::FixedMap(plan.landmarkCompositions, start), sample, {}, 1);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  return seconds / kStartSteps * static_cast<double>(count - plan.landmarks.size()) /
         static_cast<double>(sample.size()) / request.settings.threads;
}

}  // namespace

std::size_t LandmarkCount(std::size_t entries, std::optional<std::size_t> wanted) {
  return std::min(entries,
                  wanted.value_or(entries > kLandmarkThreshold ? kDefaultLandmarks : entries));
}

scale::MapResult RunMap(const MapRequest& request, const MapWatch& watch) {
  const MapPlan plan = PlanMap(request.compositions, request.landmarks, request.seed);
  const scale::Layout start = StartOf(plan, request);
  // A start the engine refuses is refused by it, with its own words.
  if (watch.placingForeseen && plan.landmarks.size() < request.compositions.size()) try {
      watch.placingForeseen(ForeseePlacing(request, plan, start));
    } catch (const std::invalid_argument&) {
    }
  return plan.landmarks.size() == request.compositions.size()
             ? scale::MapCompositions(request.compositions, start, request.settings,
                                      watch.iterations)
             : scale::MapThroughLandmarks(request.compositions, plan.landmarks, start,
                                          request.settings, {}, watch.iterations, watch.placed);
}

}  // namespace proteome
