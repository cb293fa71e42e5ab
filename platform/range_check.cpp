#include "platform/range_check.h"

#include <cstdio>
#include <limits>

namespace platform {

std::optional<std::string> CheckIntegerInRange(std::string_view text, IntRange range) {
  std::string_view digits = text;
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  bool ok = !digits.empty();
  long long value = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') {
      ok = false;
      break;
    }
    const int digit = c - '0';
    if (value > (std::numeric_limits<long long>::max() - digit) / 10) {  // would overflow
      ok = false;
      break;
    }
    value = value * 10 + digit;
    if (value > range.max) {
      ok = false;
      break;
    }
  }
  if (ok && value >= range.min) return std::nullopt;
  char message[96];
  std::snprintf(message, sizeof message, "Value is not in the range %ld to %ld.", range.min,
                range.max);
  return std::string(message);
}

bool IsRangeCheckCharacter(char c) { return c == '+' || (c >= '0' && c <= '9'); }

}  // namespace platform
