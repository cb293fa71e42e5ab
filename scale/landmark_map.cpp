#include "scale/landmark_map.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>

#include "scale/worker_pool.h"

namespace scale {

namespace {

constexpr std::size_t kPointsPerTask = 16;
constexpr std::chrono::milliseconds kWatchInterval{50};

}  // namespace

std::vector<Placement> PlaceAll(const FixedMap& map, std::span<const Composition> points,
                                const PlaceSettings& settings, int threads,
                                const PlacingWatch& watch) {
  std::vector<Placement> placements(points.size());
  const std::size_t tasks = (points.size() + kPointsPerTask - 1) / kPointsPerTask;
  WorkerPool pool(static_cast<int>(
      std::min<std::size_t>(static_cast<std::size_t>(threads), std::max<std::size_t>(tasks, 1))));
  std::atomic<std::size_t> done{0};
  std::atomic<bool> skipped{false};  // a point left unplaced: the result is not whole
  // A thread that finds the watch busy goes on placing rather than wait.
  std::mutex watching;
  auto watchedAt = std::chrono::steady_clock::now();
  if (watch.placed) watch.placed(0);
  pool.Run(tasks, [&](std::size_t task) {
    if (watch.stop && watch.stop->load(std::memory_order_relaxed)) {
      skipped = true;
      return;
    }
    Placer placer(map, settings);
    const std::size_t begin = task * kPointsPerTask;
    const std::size_t end = std::min(points.size(), begin + kPointsPerTask);
    for (std::size_t k = begin; k < end; ++k) placements[k] = placer.Place(points[k]);
    if (!watch.placed) return;
    done.fetch_add(end - begin, std::memory_order_relaxed);
    const std::unique_lock lock(watching, std::try_to_lock);
    if (!lock.owns_lock()) return;
    const auto now = std::chrono::steady_clock::now();
    if (now - watchedAt < kWatchInterval) return;
    watchedAt = now;
    watch.placed(done.load(std::memory_order_relaxed));
  });
  if (skipped) throw Stopped("the placing was stopped");
  if (watch.placed) watch.placed(points.size());
  return placements;
}

MapResult MapThroughLandmarks(std::span<const Composition> compositions,
                              const std::vector<std::size_t>& landmarks,
                              const Layout& landmarkStart, const MapSettings& settings,
                              const PlaceSettings& placing,
                              const std::function<void(const IterationReport&)>& progress,
                              const std::function<void(std::size_t)>& placedSoFar) {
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
  const std::vector<Placement> placed =
      PlaceAll(map, others, placing, settings.threads, {placedSoFar, settings.stop});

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
