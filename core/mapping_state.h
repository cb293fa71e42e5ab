#pragma once

#include <cstdint>

#include "core/numeric.h"

namespace core {

struct MappingSettings {
  std::int16_t iterations = 50;
  Real6 learningFactor = 0.3L;
};

struct MappingState {
  std::int16_t iterationCount = 0;
  Real6 error;
  Real6 previousError;
  Real6 normalisingSum;
};

}  // namespace core
