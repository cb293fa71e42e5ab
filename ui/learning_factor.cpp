#include "ui/learning_factor.h"

#include <cmath>

namespace ui {

std::optional<core::Extended> ReadLearningFactor(std::string_view text) {
  const std::optional<core::Extended> factor = core::ParseDecimal(text);
  if (factor && std::fabs(*factor) <= core::Real6::kLargest) return factor;
  return std::nullopt;
}

}  // namespace ui
