#include "scale/landmark_map.h"

#include <algorithm>

#include "scale/worker_pool.h"

namespace scale {

namespace {

constexpr std::size_t kPointsPerTask = 16;

}  // namespace

std::vector<Placement> PlaceAll(const FixedMap& map, std::span<const Composition> points,
                                const PlaceSettings& settings, int threads) {
  std::vector<Placement> placements(points.size());
  const std::size_t tasks = (points.size() + kPointsPerTask - 1) / kPointsPerTask;
  WorkerPool pool(static_cast<int>(
      std::min<std::size_t>(static_cast<std::size_t>(threads), std::max<std::size_t>(tasks, 1))));
  pool.Run(tasks, [&](std::size_t task) {
    Placer placer(map, settings);
    const std::size_t end = std::min(points.size(), (task + 1) * kPointsPerTask);
    for (std::size_t k = task * kPointsPerTask; k < end; ++k)
      placements[k] = placer.Place(points[k]);
  });
  return placements;
}

MapResult MapThroughLandmarks(std::span<const Composition> compositions,
                              const std::vector<std::size_t>& landmarks,
                              const Layout& landmarkStart, const MapSettings& settings,
                              const PlaceSettings& placing,
                              const std::function<void(const IterationReport&)>& progress) {
  std::vector<Composition> chosen;
  chosen.reserve(landmarks.size());
  for (const std::size_t k : landmarks) chosen.push_back(compositions[k]);
  MapResult result = MapCompositions(chosen, landmarkStart, settings, progress);
  const FixedMap map(chosen, result.layout);

  std::vector<Composition> others;
  std::vector<std::size_t> otherIndexes;
  std::size_t next = 0;
  for (std::size_t k = 0; k < compositions.size(); ++k) {
    if (next < landmarks.size() && landmarks[next] == k) {
      ++next;
      continue;
    }
    others.push_back(compositions[k]);
    otherIndexes.push_back(k);
  }
  const std::vector<Placement> placed = PlaceAll(map, others, placing, settings.threads);

  Layout layout;
  layout.x.resize(compositions.size());
  layout.y.resize(compositions.size());
  for (std::size_t k = 0; k < landmarks.size(); ++k) {
    layout.x[landmarks[k]] = result.layout.x[k];
    layout.y[landmarks[k]] = result.layout.y[k];
  }
  for (std::size_t k = 0; k < placed.size(); ++k) {
    layout.x[otherIndexes[k]] = placed[k].x;
    layout.y[otherIndexes[k]] = placed[k].y;
  }
  result.layout = std::move(layout);
  return result;
}

}  // namespace scale
