#include "platform/range_check.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

namespace {

struct WideCase {
  std::string text;
  platform::IntRange range;
  std::optional<long> value;
};

// Ranges as wide as a long: the digits are read without ever overflowing.
TEST(RangeCheckTest, WideRangesReadLongTextsWithoutOverflow) {
  const std::vector<WideCase> cases{
      {"9223372036854775807", {0, LONG_MAX}, LONG_MAX},
      {"+09223372036854775807", {LONG_MIN, LONG_MAX}, LONG_MAX},
      {"9223372036854775808", {0, LONG_MAX}, {}},
      {"92233720368547758070", {0, LONG_MAX}, {}},
      {"99999999999999999999999999", {0, LONG_MAX}, {}},
      {"0", {LONG_MIN, -1}, {}},
  };
  for (const WideCase& c : cases)
    EXPECT_EQ(platform::ReadIntegerInRange(c.text, c.range), c.value) << c.text;
  EXPECT_EQ(platform::RangeRefusal({-3, LONG_MAX}),
            "Value is not in the range -3 to 9223372036854775807.");
}

}  // namespace
