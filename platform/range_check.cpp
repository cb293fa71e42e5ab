#include "platform/range_check.h"

#include <cstdio>
#include <limits>

#include "numeric/integer_text.h"

namespace platform {

std::optional<long> ReadIntegerInRange(std::string_view text, IntRange range) {
  std::string_view digits = text;
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  if (digits.empty()) return std::nullopt;
  long long value = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    const int digit = c - '0';
    // Beyond every range: the next step would overflow.
    if (value > (std::numeric_limits<long long>::max() - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
    if (value > range.max) return std::nullopt;
  }
  if (value < range.min) return std::nullopt;
  return static_cast<long>(value);
}

std::optional<long> ReadIntegerInRange(std::string_view text, IntRange range,
                                       resources::IntegerText reading) {
  if (reading == resources::IntegerText::PlusAndDigits) return ReadIntegerInRange(text, range);
  const long value = numeric::Low16(numeric::ParseInteger32(text).value_or(0));
  if (value < range.min || value > range.max) return std::nullopt;
  return value;
}

std::string RangeRefusal(IntRange range) {
  char message[96];
  std::snprintf(message, sizeof message, "Value is not in the range %ld to %ld.", range.min,
                range.max);
  return message;
}

bool IsRangeCheckCharacter(char c) { return c == '+' || (c >= '0' && c <= '9'); }

bool FiltersTyping(const resources::RangeCheck& check) {
  return check.reading == resources::IntegerText::PlusAndDigits;
}

}  // namespace platform
