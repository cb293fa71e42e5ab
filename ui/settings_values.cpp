#include "ui/settings_values.h"

#include <cmath>

#include "core/numeric.h"
#include "platform/range_check.h"

namespace ui {

std::optional<std::string> ApplySettingsTexts(core::MappingSettings& settings,
                                              std::string_view iterations,
                                              std::string_view learningFactor) {
  if (auto refusal = platform::CheckIntegerInRange(iterations, {0, kMaxIterations})) return refusal;
  const std::string_view digits = iterations.front() == '+' ? iterations.substr(1) : iterations;
  int value = 0;
  for (const char c : digits) value = value * 10 + (c - '0');
  settings.iterations = static_cast<std::int16_t>(value);
  const std::optional<core::Extended> factor = core::ParseDecimal(learningFactor);
  if (factor && std::fabs(*factor) <= core::Real6::kLargest) settings.learningFactor = *factor;
  return std::nullopt;
}

}  // namespace ui
