#include "numeric/integer_text.h"

namespace numeric {

namespace {

std::optional<int> DigitValue(char c, int base) {
  int value = base;
  if (c >= '0' && c <= '9') value = c - '0';
  if (c >= 'a' && c <= 'f') value = 10 + (c - 'a');
  if (c >= 'A' && c <= 'F') value = 10 + (c - 'A');
  if (value >= base) return std::nullopt;
  return value;
}

}  // namespace

std::optional<std::int32_t> ParseInteger32(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  int base = 10;
  if (!text.empty() && text.front() == '$') {
    base = 16;
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  // Decimal: the magnitude may reach 2^31 only with a minus sign; hexadecimal
  // takes any 32-bit pattern.
  const std::uint64_t limit = base == 16 ? 0xffffffffu : (negative ? 0x80000000u : 0x7fffffffu);
  std::uint64_t magnitude = 0;
  for (const char c : text) {
    const std::optional<int> digit = DigitValue(c, base);
    if (!digit) return std::nullopt;
    magnitude = magnitude * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(*digit);
    if (magnitude > limit) return std::nullopt;
  }
  const std::uint32_t bits = static_cast<std::uint32_t>(magnitude);
  return static_cast<std::int32_t>(negative ? 0u - bits : bits);
}

std::int16_t Low16(std::int32_t v) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint32_t>(v)));
}

}  // namespace numeric
