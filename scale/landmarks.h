#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace scale {

// The landmarks of a large set: `wanted` of the `count` points, a sample
// drawn without replacement by a partial Fisher-Yates shuffle from
// std::mt19937_64 seeded with seed, given in ascending order. All points when
// wanted >= count.
std::vector<std::size_t> ChooseLandmarks(std::size_t count, std::size_t wanted, std::uint64_t seed);

}  // namespace scale
