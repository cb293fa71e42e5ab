#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/shell.h"
#include "resources/resource_types.h"

namespace platform {

// The integer check of an edit control: optional "+", decimal digits, value in
// range. Gives the value read, or nothing when the text does not pass.
std::optional<long> ReadIntegerInRange(std::string_view text, IntRange range);

// The same for an edit that reads its text as resources::IntegerText says.
std::optional<long> ReadIntegerInRange(std::string_view text, IntRange range,
                                       resources::IntegerText reading);

// What the user is told when a text does not pass:
// "Value is not in the range 0 to 999.", under kValidatorCaption.
std::string RangeRefusal(IntRange range);

inline constexpr std::string_view kValidatorCaption = "Validator";

// Characters an edit with a range check lets the user type.
bool IsRangeCheckCharacter(char c);

// Whether typing into an edit with this check keeps some keys out.
bool FiltersTyping(const resources::RangeCheck& check);

}  // namespace platform
