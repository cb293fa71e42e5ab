#include "ui/settings_values.h"

#include <cmath>

#include "core/number_format.h"
#include "platform/range_check.h"

namespace ui {

std::optional<std::string> ApplySettingsTexts(core::MappingSettings& settings,
                                              std::string_view iterations,
                                              std::string_view learningFactor) {
  const platform::IntRange range{0, kMaxIterations};
  const std::optional<long> value = platform::ReadIntegerInRange(iterations, range);
  if (!value) return platform::RangeRefusal(range);
  settings.iterations = static_cast<std::int16_t>(*value);
  const std::optional<core::Extended> factor = core::ParseDecimal(learningFactor);
  if (factor && std::fabs(*factor) <= core::Real6::kLargest) settings.learningFactor = *factor;
  return std::nullopt;
}

}  // namespace ui
