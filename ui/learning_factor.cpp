#include "ui/learning_factor.h"

namespace ui {

std::optional<core::Extended> ReadLearningFactor(std::string_view text) {
  if (const std::optional<core::Real6> factor = core::ParseReal6(text)) return *factor;
  return std::nullopt;
}

}  // namespace ui
