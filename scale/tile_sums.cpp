/*
 * Sizes the six per-point sums to the stride and zeroes them in place for another pass.
 */
#include "scale/tile_sums.h"

#include <algorithm>

namespace scale {

PassSums::PassSums(std::size_t stride)
    : e1x(stride), e1y(stride), e2x(stride), e2y(stride), stress(stride), distance(stride) {}

void PassSums::Clear() {
  for (std::vector<double>* v : {&e1x, &e1y, &e2x, &e2y, &stress, &distance})
    std::fill(v->begin(), v->end(), 0.0);
}

}  // namespace scale
