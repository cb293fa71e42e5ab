#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <vector>

#include "scale/compositions.h"
#include "scale/placing.h"
#include "scale/run_watch.h"
#include "scale/sammon_run.h"

namespace scale {

// Maps a large set through landmarks: the landmarks (indexes into
// compositions, ascending) are mapped fully from landmarkStart, then every
// other point is placed alone against the fixed landmarks, as placing does,
// on settings.threads threads. The result's stress is the landmarks' own.
// progress follows the landmarks' map, placedSoFar the placing of the others (as
// PlacingWatch::placed); settings.stop stops both.
MapResult MapThroughLandmarks(std::span<const Composition> compositions,
                              const std::vector<std::size_t>& landmarks,
                              const Layout& landmarkStart, const MapSettings& settings,
                              const PlaceSettings& placing,
                              const std::function<void(const IterationReport&)>& progress = {},
                              const std::function<void(std::size_t)>& placedSoFar = {});

// Places every point on threads threads; placement k is that of points[k].
std::vector<Placement> PlaceAll(const FixedMap& map, std::span<const Composition> points,
                                const PlaceSettings& settings, int threads,
                                const PlacingWatch& watch = {});

}  // namespace scale
