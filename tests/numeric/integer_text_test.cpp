#include "numeric/integer_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace {

TEST(IntegerTextTest, ReadsDecimalAndHexadecimalWithSignAndLeadingSpaces) {
  const struct {
    std::string text;
    std::optional<std::int32_t> value;
  } cases[] = {
      {"50", 50},
      {"  27", 27},
      {"+7", 7},
      {"-1", -1},
      {"$1F", 31},
      {"$1f", 31},
      {"-$10", -16},
      {"$FFFFFFFF", -1},
      {"$80000000", INT32_MIN},
      {"2147483647", INT32_MAX},
      {"-2147483648", INT32_MIN},
      {"007", 7},
      // Not numbers: nothing after the digits, no empty digits, no overflow.
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"abc", std::nullopt},
      {"12a", std::nullopt},
      {"12 ", std::nullopt},
      {"1.5", std::nullopt},
      {"+", std::nullopt},
      {"$", std::nullopt},
      {"$G", std::nullopt},
      {"$ 1", std::nullopt},
      {"- 1", std::nullopt},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"$100000000", std::nullopt},
      {"99999999999999999999999", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("\"" + c.text + "\"");
    EXPECT_EQ(numeric::ParseInteger32(c.text), c.value);
  }
}

TEST(IntegerTextTest, LowSixteenBitsReadSigned) {
  EXPECT_EQ(numeric::Low16(99999), -31073);
  EXPECT_EQ(numeric::Low16(50), 50);
  EXPECT_EQ(numeric::Low16(32767), 32767);
  EXPECT_EQ(numeric::Low16(32768), -32768);
  EXPECT_EQ(numeric::Low16(65536), 0);
  EXPECT_EQ(numeric::Low16(-1), -1);
  EXPECT_EQ(numeric::Low16(-65537), -1);
  EXPECT_EQ(numeric::Low16(INT32_MIN), 0);
}

}  // namespace
