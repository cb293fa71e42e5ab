#include "scale/landmarks.h"

#include <algorithm>
#include <numeric>
#include <random>

namespace scale {

std::vector<std::size_t> ChooseLandmarks(std::size_t count, std::size_t wanted,
                                         std::uint64_t seed) {
  std::vector<std::size_t> order(count);
  std::iota(order.begin(), order.end(), std::size_t{0});
  if (wanted >= count) return order;
  std::mt19937_64 generator(seed);
  for (std::size_t k = 0; k < wanted; ++k) {
    // Unbiased: draws beyond the last whole multiple of the range are drawn again.
    const std::uint64_t range = count - k;
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % range;
    std::uint64_t draw = generator();
    while (draw >= limit) draw = generator();
    std::swap(order[k], order[k + draw % range]);
  }
  order.resize(wanted);
  std::sort(order.begin(), order.end());
  return order;
}

}  // namespace scale
