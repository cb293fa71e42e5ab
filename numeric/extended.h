#pragma once

#include <limits>

namespace numeric {

// Every expression is evaluated in the x87 extended format; results that are
// stored are rounded to Real6 (see real6.h).
using Extended = long double;
static_assert(std::numeric_limits<Extended>::digits == 64,
              "the extended type must have a 64-bit significand");

}  // namespace numeric
