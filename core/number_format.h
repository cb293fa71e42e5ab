#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/extended.h"

namespace core {

// The three formats of every number the program shows or writes. They work on
// the exact value they are given, reduced to 18 significant decimal digits.

// Decimal digits, "-" for negatives, padded in front with spaces to w; never cut.
std::string FormatInt(std::int32_t v, int w);

// Fixed point with d decimals (0..18), padded to w; 1e36 and above in the
// scientific form with 18 significant digits.
std::string FormatFixed(Extended v, int w, int d);

// Scientific form of exactly max(w, 10) characters for w up to 26.
std::string FormatSci(Extended v, int w);

// Decimal text as the dialogs and files read it: leading blanks, an optional
// sign, digits with an optional point ("5." and ".5" both read), an optional
// exponent with at least one digit, nothing after. The nearest extended value,
// or nothing when the text is not such a number.
std::optional<Extended> ParseDecimal(std::string_view text);

}  // namespace core
