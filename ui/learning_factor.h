#pragma once

#include <optional>
#include <string_view>

#include "core/numeric.h"

namespace ui {

// The learning factor the Settings dialog takes from its edit's text: a
// decimal number whose magnitude the stored form can hold. Nothing for any
// other text (not a number, or one too large to store), which keeps the old
// factor.
std::optional<core::Extended> ReadLearningFactor(std::string_view text);

}  // namespace ui
