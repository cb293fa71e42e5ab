// The integer range check of edit controls on arbitrary text and ranges,
// against a recogniser written from its grammar. The first sixteen bytes are
// the range's bounds; the rest is the text.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "checks/fuzz_check.h"
#include "platform/range_check.h"

namespace {

using fuzz::Check;

// The value of text when it is an optional "+" and decimal digits naming a
// value within [min, max]: digits are taken with saturation far beyond any
// long.
std::optional<long> Expected(std::string_view text, long min, long max) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  constexpr __int128 kSaturated = static_cast<__int128>(1) << 100;
  __int128 value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    if (value > kSaturated) value = kSaturated;
  }
  if (value < min || value > max) return std::nullopt;
  return static_cast<long>(value);
}

long Bound(const std::uint8_t* bytes) {
  std::int64_t value;
  std::memcpy(&value, bytes, sizeof value);
  // Small bounds, as the dialogs use, most of the time; any bound otherwise.
  if ((value & 1) == 0) return static_cast<long>(static_cast<std::int16_t>(value >> 1));
  return static_cast<long>(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t size) {
  if (size < 16) return 0;
  const platform::IntRange range{Bound(input), Bound(input + 8)};
  const std::string_view text(reinterpret_cast<const char*>(input) + 16, size - 16);

  const std::optional<long> value = platform::ReadIntegerInRange(text, range);
  const std::optional<long> expected = Expected(text, range.min, range.max);
  Check(value == expected, "reads exactly the texts of the grammar within range, as their value");
  Check(platform::RangeRefusal(range) == "Value is not in the range " + std::to_string(range.min) +
                                             " to " + std::to_string(range.max) + ".",
        "the refusal names the range");
  if (!value) return 0;
  for (const char c : text)
    Check(platform::IsRangeCheckCharacter(c), "a text that passes can be typed into the edit");
  return 0;
}
