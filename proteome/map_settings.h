#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "scale/sammon_run.h"

namespace proteome {

// A setting of the map run that users give, as aminomap-cli's options and the
// Python module's parameters: the values it takes, from least to most, and
// its default; none where the run decides (every processor; the landmarks by
// kLandmarkThreshold). Both front ends check their values against these.
template <typename Number>
struct SettingRange {
  std::string_view name;
  Number least;
  Number most;
  std::optional<Number> defaultValue;
};

inline constexpr SettingRange<int> kIterations{"iterations", 0, std::numeric_limits<int>::max(),
                                               scale::MapSettings{}.iterations};
// Any finite number from least.
inline constexpr SettingRange<double> kTolerance{"tolerance", 0, std::numeric_limits<double>::max(),
                                                 scale::MapSettings{}.tolerance};
inline constexpr SettingRange<std::uint64_t> kSeed{"seed", 0,
                                                   std::numeric_limits<std::uint64_t>::max(), 1};
inline constexpr SettingRange<int> kThreads{"threads", 1, std::numeric_limits<int>::max(),
                                            std::nullopt};
inline constexpr SettingRange<std::size_t> kLandmarks{
    "landmarks", 2, std::numeric_limits<std::size_t>::max(), std::nullopt};
// The most residues one entry may hold: the longest known protein has about
// 35,000, so only damaged or foreign data comes near the default, and it is
// refused before it fills memory.
inline constexpr SettingRange<std::size_t> kMaxResidues{
    "max_residues", 1, std::numeric_limits<std::size_t>::max(), 10'000'000};

}  // namespace proteome
