#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/mapping_state.h"

namespace ui {

inline constexpr long kMaxIterations = 999;

// What OK in the Settings dialog does with its two texts. The iterations must
// be an integer 0..999, else the refusal text is given back and nothing
// changes. A factor that is not a number, or too large for the stored form,
// keeps the old factor.
std::optional<std::string> ApplySettingsTexts(core::MappingSettings& settings,
                                              std::string_view iterations,
                                              std::string_view learningFactor);

}  // namespace ui
