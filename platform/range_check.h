#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/shell.h"

namespace platform {

// The integer check of an edit control: optional "+", decimal digits, value in
// range. Gives the refusal text ("Value is not in the range 0 to 999.") or
// nothing when the text passes.
std::optional<std::string> CheckIntegerInRange(std::string_view text, IntRange range);

inline constexpr std::string_view kValidatorCaption = "Validator";

// Characters an edit with a range check lets the user type.
bool IsRangeCheckCharacter(char c);

}  // namespace platform
