#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace numeric {

// Integer text as the helix settings read it: leading spaces, an optional
// sign, then decimal digits or "$" and hexadecimal digits (either case),
// nothing after. Decimal values must fit 32 signed bits; hexadecimal ones may
// use all 32 bits ("$FFFFFFFF" is -1). Nothing when the text is not such a
// number.
std::optional<std::int32_t> ParseInteger32(std::string_view text);

// The low 16 bits of v read as a signed number: 99999 gives -31073.
std::int16_t Low16(std::int32_t v);

}  // namespace numeric
