#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "numeric/extended.h"
#include "numeric/real6.h"

namespace numeric {

// The three formats of every number the program shows or writes. They work on
// the exact value they are given, reduced to 18 significant decimal digits.

// Decimal digits, "-" for negatives, padded in front with spaces to w; never cut.
std::string FormatInt(std::int32_t v, int w);

// Fixed point with d decimals (clamped to 0..18), "-" for any negative v even
// when it rounds to zero (-0.0 is not negative), padded to w. A magnitude whose
// 18-digit form reaches 1e36 takes the scientific form with 18 significant
// digits instead. NaN and infinities, which the program never holds, are
// written "NAN", "INF" and "-INF".
std::string FormatFixed(Extended v, int w, int d);

// Scientific form of w - 8 significant digits (2..18) and a four-digit
// exponent: exactly max(w, 10) characters for w up to 26, padded in front to w
// above. Every finite extended value fits the four exponent digits.
std::string FormatSci(Extended v, int w);

// Decimal text as the dialogs and files read it: leading blanks (spaces only),
// an optional sign, digits with an optional point ("5." and ".5" both read), an
// optional exponent with at least one digit, nothing after. The nearest
// extended value whatever the process locale; nothing when the text is not
// such a number or lies beyond the extended range; 0 below its normal range.
std::optional<Extended> ParseDecimal(std::string_view text);

// The shortest decimal text that reads back as the same extended value, by
// ParseDecimal for any normal value and 0: "0.5", "447.3021722260473", "1e-05".
std::string ShortestText(Extended v);
// The same for a double: the shortest text that reads back as the same double
// ("0.1", where the extended 0.1 of that double needs its 20 digits).
std::string ShortestText(double v);

// The decimal text as a stored real: nothing when ParseDecimal gives nothing
// or a magnitude beyond the largest Real6, which could not be held.
std::optional<Real6> ParseReal6(std::string_view text);

}  // namespace numeric
