// The integer texts of the helix settings on arbitrary text, against a
// recogniser written from their grammar: leading spaces, a sign, decimal
// digits or "$" and hexadecimal digits, nothing after; decimal values within
// 32 signed bits, hexadecimal ones any 32-bit pattern. Every value's decimal
// form reads back, and its low 16 bits are the 16-bit number it stands for.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "checks/fuzz_check.h"
#include "numeric/integer_text.h"
#include "numeric/number_format.h"

namespace {

using fuzz::Check;

std::optional<std::int32_t> Expected(std::string_view text) {
  const std::size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return std::nullopt;
  text.remove_prefix(start);
  const bool negative = text.front() == '-';
  if (text.front() == '-' || text.front() == '+') text.remove_prefix(1);
  const bool hexadecimal = !text.empty() && text.front() == '$';
  if (hexadecimal) text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  const std::string_view digits = hexadecimal ? "0123456789abcdef" : "0123456789";
  __int128 magnitude = 0;
  for (const char c : text) {
    const char lower = c >= 'A' && c <= 'F' ? static_cast<char>(c - 'A' + 'a') : c;
    const std::size_t digit = digits.find(lower);
    if (digit == std::string_view::npos) return std::nullopt;
    magnitude = magnitude * static_cast<int>(digits.size()) + static_cast<int>(digit);
    if (magnitude > (static_cast<__int128>(1) << 40)) magnitude = static_cast<__int128>(1) << 40;
  }
  const __int128 limit = hexadecimal ? 0xffffffffLL : (negative ? 0x80000000LL : 0x7fffffffLL);
  if (magnitude > limit) return std::nullopt;
  const __int128 value = negative ? -magnitude : magnitude;
  // The 32-bit pattern read as signed: hexadecimal texts reach past 2^31.
  const __int128 wrapped =
      ((value % (static_cast<__int128>(1) << 32)) + (static_cast<__int128>(1) << 32)) %
      (static_cast<__int128>(1) << 32);
  return static_cast<std::int32_t>(wrapped >= (static_cast<__int128>(1) << 31)
                                       ? wrapped - (static_cast<__int128>(1) << 32)
                                       : wrapped);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(input), size);
  const std::optional<std::int32_t> value = numeric::ParseInteger32(text);
  Check(value == Expected(text), "reads exactly the texts of the grammar, as their value");
  if (!value) return 0;
  Check(numeric::ParseInteger32(numeric::FormatInt(*value, 0)) == value,
        "the decimal form of a value reads back");
  const int low = ((*value % 65536) + 65536) % 65536;
  Check(numeric::Low16(*value) == (low >= 32768 ? low - 65536 : low),
        "the low 16 bits as a signed number");
  return 0;
}
