#include "platform/range_check.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

namespace {

using platform::CheckIntegerInRange;
using platform::IntRange;

struct RangeCase {
  const char* text;
  IntRange range;
  bool passes;
};

TEST(RangeCheckTest, PassesAnOptionalPlusAndDigitsWithinTheRange) {
  const RangeCase cases[] = {
      {"0", {0, 999}, true},
      {"999", {0, 999}, true},
      {"+50", {0, 999}, true},
      {"0050", {0, 999}, true},
      {"1000", {0, 999}, false},
      {"3", {4, 9}, false},
      {"", {0, 999}, false},
      {"+", {0, 999}, false},
      {"-1", {-5, 5}, false},  // no minus sign is typed into such an edit
      {" 5", {0, 999}, false},
      {"5 ", {0, 999}, false},
      {"++5", {0, 999}, false},
      {"1e2", {0, 999}, false},
      {"0", {-5, -1}, false},
      {"99999999999999999999999999", {0, 999}, false},
      {"9223372036854775807", {0, LONG_MAX}, true},
      {"9223372036854775808", {0, LONG_MAX}, false},
      {"92233720368547758070", {0, LONG_MAX}, false},
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    EXPECT_EQ(!CheckIntegerInRange(c.text, c.range).has_value(), c.passes);
  }
}

TEST(RangeCheckTest, RefusalNamesTheRange) {
  EXPECT_EQ(CheckIntegerInRange("1000", {0, 999}),
            std::optional<std::string>("Value is not in the range 0 to 999."));
  EXPECT_EQ(CheckIntegerInRange("x", {-3, LONG_MAX}),
            std::optional<std::string>("Value is not in the range -3 to 9223372036854775807."));
}

}  // namespace
