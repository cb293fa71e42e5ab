/*
 * Pins the exact text of numbers in both directions: integers, fixed and scientific forms, the
 * shortest form, and decimal text read back into a value. Fixed and scientific cases share one
 * path: the value is first reduced to 18 significant digits with halves going to even, and that
 * form is then rounded to the digits shown with halves going away from zero. Cases made with
 * Stored pass through Real6 first, so they show what 40 bits leave of a typed number.
 */
#include "numeric/number_format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "numeric/real6.h"

namespace {

using numeric::Extended;
using numeric::FormatFixed;
using numeric::FormatInt;
using numeric::FormatSci;
using numeric::ParseDecimal;
using numeric::Real6;

constexpr Extended kMaxExtended = std::numeric_limits<Extended>::max();
constexpr Extended kMinNormalExtended = std::numeric_limits<Extended>::min();
constexpr Extended kMinSubnormalExtended = std::numeric_limits<Extended>::denorm_min();

// A value as the program holds it.
Extended Stored(Extended v) { return Real6(v); }

// The width is a least length, and a zero or negative one adds no spaces. INT32_MIN is tried
// because its magnitude, 2147483648, does not fit an int32 and a plain negation would overflow.
TEST(FormatIntTest, DigitsSignAndPadding) {
  const struct {
    std::int32_t v;
    int w;
    const char* expected;
  } cases[] = {
      {7, 3, "  7"},
      {1234, 3, "1234"},  // a longer text is not cut
      {-5, 0, "-5"},
      {0, 0, "0"},
      {0, 3, "  0"},
      {-5, 4, "  -5"},
      {240, 3, "240"},
      {12, -4, "12"},
      {INT32_MAX, 0, "2147483647"},
      {INT32_MIN, 0, "-2147483648"},
      {INT32_MIN, 13, "  -2147483648"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatInt(c.v, c.w), c.expected) << c.v << " width " << c.w;
  }
}

struct FixedCase {
  Extended v;
  int w;
  int d;
  const char* expected;
};

template <std::size_t N>
void ExpectFixed(const FixedCase (&cases)[N]) {
  for (const FixedCase& c : cases) {
    EXPECT_EQ(FormatFixed(c.v, c.w, c.d), c.expected)
        << static_cast<double>(c.v) << " width " << c.w << " decimals " << c.d;
  }
}

TEST(FormatFixedTest, TextsOfTheProgram) {
  // 12.5 without decimals goes up to 13 first and is padded to width 3 after that. Stored changes
  // none of these texts, because its error lies far beyond the decimals shown.
  const FixedCase cases[] = {
      {0.3L, 2, 3, "0.300"},
      {Stored(0.3L), 2, 3, "0.300"},  // the start-up learning factor
      {0.104538L, 10, 6, "  0.104538"},
      {Stored(0.104538L), 10, 6, "  0.104538"},  // a line of the error file
      {12.5L, 3, 0, " 13"},
      {-1.5L, 2, 6, "-1.500000"},
      {12.5L, 2, 6, "12.500000"},
      {Stored(123.45L), 2, 3, "123.450"},
      {-12.5L, 2, 3, "-12.500"},
      {Stored(0.412L), 1, 3, "0.412"},
      {Stored(0.53L), 1, 3, "0.530"},
      {123.0L, 3, 0, "123"},
      {Stored(0.5L), 2, 9, "0.500000000"},
      {Stored(4.0L), 2, 4, "4.0000"},
  };
  ExpectFixed(cases);
}

// 0.125, 0.375, 2.5, 0.5 and 0.0625 are exact in binary, so they are true halves. 0.135 is not,
// but its 18-digit form is exactly 0.135, which makes it a half at the second step and gives 0.14.
TEST(FormatFixedTest, ExactDecimalHalvesGoAwayFromZero) {
  const FixedCase cases[] = {
      {0.125L, 1, 2, "0.13"},   {-0.125L, 1, 2, "-0.13"},  {0.375L, 1, 2, "0.38"},
      {2.5L, 1, 0, "3"},        {0.5L, 1, 0, "1"},         {-0.5L, 1, 0, "-1"},
      {0.0625L, 1, 3, "0.063"}, {0.124999L, 1, 2, "0.12"}, {0.135L, 1, 2, "0.14"},
  };
  ExpectFixed(cases);
}

// The nearest extended value of 0.0005 lies just below it (by about 2e-23), but its 18-digit
// form is exactly 0.0005, which then goes up. A stored Real6 lies far enough
// below for the 18 digits to keep it below.
TEST(FormatFixedTest, RoundsTheEighteenDigitFormNotTheBinaryValue) {
  EXPECT_EQ(FormatFixed(0.0005L, 1, 3), "0.001");
  EXPECT_EQ(FormatFixed(-0.0005L, 1, 3), "-0.001");
  // The 0.000 expected next holds only if rounding to 40 bits went down, so that is checked before
  // it is relied on.
  ASSERT_LT(Stored(0.0005L), 0.0005L);
  EXPECT_EQ(FormatFixed(Stored(0.0005L), 1, 3), "0.000");

  // Eighteen digits leave 17 places after the point here, so the extra 5.4e-19 is dropped first
  // and the 18th decimal is a filled zero. Rounding the binary value straight to 18 decimals would
  // end in 1.
  const Extended justAboveOne = 1.0L + 5 * 0x1p-63L;  // 1.00000000000000000054...
  EXPECT_EQ(FormatFixed(justAboveOne, 1, 18), "1.000000000000000000");
  // 19 digits ending in 49: the 18-digit form ends in 5, nothing is kept below it.
  EXPECT_EQ(FormatFixed(1000000000000000049.0L, 1, 0), "1000000000000000050");
  // Ties at the 18th digit go to even: ...0005 drops to ...0000 and ...0015 goes up to ...0020.
  // Halves going away from zero would give ...0010 for the first.
  EXPECT_EQ(FormatFixed(1000000000000000005.0L, 1, 0), "1000000000000000000");
  EXPECT_EQ(FormatFixed(1000000000000000015.0L, 1, 1), "1000000000000000020.0");
}

// The sign is that of the value before rounding, so -0.4 without decimals is "-0". The minus
// counts toward the width: -1e-30 in width 8 gets three spaces, not four.
TEST(FormatFixedTest, NegativesKeepTheirSignWhenRoundedToZero) {
  const FixedCase cases[] = {
      {-0.0001L, 1, 3, "-0.000"},
      {-0.0004999L, 1, 3, "-0.000"},
      {-0.4L, 1, 0, "-0"},
      {-1e-30L, 8, 2, "   -0.00"},
      {-0.0L, 1, 3, "0.000"},  // negative zero is not below zero
      {0.0L, 1, 3, "0.000"},
      {0.0L, 1, 0, "0"},
      {0.0L, 4, 18, "0.000000000000000000"},
      {0.0001L, 1, 3, "0.000"},
  };
  ExpectFixed(cases);
}

TEST(FormatFixedTest, CarriesRunIntoNewIntegerDigits) {
  const FixedCase cases[] = {
      {9.9995L, 1, 3, "10.000"}, {-9.9995L, 1, 3, "-10.000"},    {99.96L, 1, 1, "100.0"},
      {0.96L, 1, 1, "1.0"},      {999999.5L, 1, 0, "1000000"},   {0.00096L, 1, 3, "0.001"},
      {0.0095L, 1, 2, "0.01"},   {0.9999999L, 1, 6, "1.000000"},
  };
  ExpectFixed(cases);
}

TEST(FormatFixedTest, DecimalsFromZeroToEighteen) {
  const FixedCase cases[] = {
      {1.0L / 3, 1, 18, "0.333333333333333333"},
      {2.0L / 3, 1, 18, "0.666666666666666667"},
      {1.5L, 1, 18, "1.500000000000000000"},
      {1e-19L, 1, 18, "0.000000000000000000"},
      {5e-19L, 1, 18, "0.000000000000000001"},
      {4.9e-19L, 1, 18, "0.000000000000000000"},
      {1234.5678L, 1, 17, "1234.56780000000000000"},
      {Stored(0.1L), 1, 15, "0.100000000000023"},  // 40 bits hold 12 digits or so
      {Stored(0.1L), 1, 18, "0.100000000000022737"},
      {-2.75L, 1, 1, "-2.8"},
      {123456789.0L, 1, 0, "123456789"},
      {0.1L, 1, 25, "0.100000000000000000"},  // more decimals than 18 are not written
      {0.25L, 1, -3, "0"},
  };
  ExpectFixed(cases);
}

TEST(FormatFixedTest, NoPointWithoutDecimals) {
  const Extended values[] = {0.0L, 0.4L, -0.6L, 12.5L, 1e20L, 9.99e35L, Stored(0.104538L)};
  for (const Extended v : values) {
    EXPECT_EQ(FormatFixed(v, 0, 0).find('.'), std::string::npos) << static_cast<double>(v);
  }
}

TEST(FormatFixedTest, PadsInFrontAndNeverCuts) {
  const FixedCase cases[] = {
      {1.5L, 8, 2, "    1.50"}, {-1.5L, 8, 2, "   -1.50"}, {1234.5L, 3, 2, "1234.50"},
      {1.5L, 0, 2, "1.50"},     {1.5L, -7, 2, "1.50"},
  };
  ExpectFixed(cases);
}

// At 10^36 the fixed form would need 37 integer digits; it is judged on the
// 18-digit form, so a value just below 10^36 that reduces to it also switches.
TEST(FormatFixedTest, ScientificFromTenToTheThirtySix) {
  // The neighbour below 1e36 is 2^56, about 7.2e16, away. One unit in the 18th digit is 1e18
  // there, so the 18-digit form rounds up to 1e36.
  const Extended justBelow = std::nextafter(1e36L, Extended{0});
  // The scientific form ignores the decimals and writes all 18 digits, 26 characters with the sign
  // place, so width 30 adds four spaces. Eighteen nines and 18 zeros make the largest form still
  // written as fixed.
  const FixedCase cases[] = {
      {1e36L, 2, 3, " 1.00000000000000000E+0036"},
      {-1e36L, 2, 3, "-1.00000000000000000E+0036"},
      {1e36L, 30, 3, "     1.00000000000000000E+0036"},
      {justBelow, 2, 0, " 1.00000000000000000E+0036"},
      {999999999999999999e18L, 2, 0, "999999999999999999000000000000000000"},
      {999999999999999999e18L, 2, 2, "999999999999999999000000000000000000.00"},
      {-999999999999999999e18L, 2, 0, "-999999999999999999000000000000000000"},
      {Real6::kLargest, 2, 6, " 1.70141183460314489E+0038"},
      {-Real6::kLargest, 10, 6, "-1.70141183460314489E+0038"},
      {kMaxExtended, 2, 3, " 1.18973149535723177E+4932"},
  };
  ExpectFixed(cases);
}

TEST(FormatFixedTest, NonFiniteValuesAreWords) {
  EXPECT_EQ(FormatFixed(std::numeric_limits<Extended>::quiet_NaN(), 5, 2), "  NAN");
  EXPECT_EQ(FormatFixed(std::numeric_limits<Extended>::infinity(), 5, 2), "  INF");
  EXPECT_EQ(FormatFixed(-std::numeric_limits<Extended>::infinity(), 0, 2), "-INF");
}

struct SciCase {
  Extended v;
  int w;
  const char* expected;
};

// Width 23 gives 15 digits, since eight characters go to the sign place, the point, the E, the
// exponent's sign and its four digits. That is enough to show the error of a stored 0.3.
TEST(FormatSciTest, TextsOfTheProgram) {
  const SciCase cases[] = {
      {0.5L, 23, " 5.00000000000000E-0001"},
      {Stored(0.5L), 23, " 5.00000000000000E-0001"},
      {0.0L, 23, " 0.00000000000000E+0000"},
      {-1234.5L, 23, "-1.23450000000000E+0003"},
      {-0.0L, 23, " 0.00000000000000E+0000"},
      {1.0L, 23, " 1.00000000000000E+0000"},
      {Stored(0.104538L), 23, " 1.04538000000048E-0001"},  // as stored, not as typed
      {Stored(0.3L), 23, " 3.00000000000182E-0001"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatSci(c.v, c.w), c.expected) << static_cast<double>(c.v) << " width " << c.w;
  }
}

// The digit count is the width less 8, held between 2 and 18. Widths 9, 0 and -20 therefore give
// the same 10 characters as width 10, and width 27 can only add a space.
TEST(FormatSciTest, WidthSetsTheSignificantDigits) {
  const SciCase cases[] = {
      {0.5L, 10, " 5.0E-0001"},
      {0.5L, 9, " 5.0E-0001"},
      {0.5L, 0, " 5.0E-0001"},
      {0.5L, -20, " 5.0E-0001"},
      {-0.5L, 11, "-5.00E-0001"},
      {0.1L, 26, " 1.00000000000000000E-0001"},
      {1.0L / 3, 26, " 3.33333333333333333E-0001"},
      {2.0L / 3, 26, " 6.66666666666666667E-0001"},
      {2.0L / 3, 25, " 6.6666666666666667E-0001"},
      {2.0L / 3, 24, " 6.666666666666667E-0001"},
      {2.0L / 3, 27, "  6.66666666666666667E-0001"},
      {-2.0L / 3, 30, "    -6.66666666666666667E-0001"},
      {0.0L, 10, " 0.0E+0000"},
      {0.0L, 28, "   0.00000000000000000E+0000"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatSci(c.v, c.w), c.expected) << static_cast<double>(c.v) << " width " << c.w;
  }
}

// A carry past the first digit moves into the exponent: 9.995 in width 11 keeps 3 digits, rounds
// to 10.0 and is written 1.00E+0001. 999999.999999999999 has 18 digits, so width 26 keeps it while
// width 23 carries.
TEST(FormatSciTest, RoundingAndCarriesIntoTheExponent) {
  const SciCase cases[] = {
      {9.995L, 11, " 1.00E+0001"},
      {-9.995L, 11, "-1.00E+0001"},
      {9.994L, 11, " 9.99E+0000"},
      {9.96L, 10, " 1.0E+0001"},
      {9.94L, 10, " 9.9E+0000"},
      {0.099999L, 11, " 1.00E-0001"},
      {9.9999e-5L, 11, " 1.00E-0004"},
      {999999.999999999999L, 23, " 1.00000000000000E+0006"},
      {999999.999999999999L, 26, " 9.99999999999999999E+0005"},
      {0.125L, 10, " 1.3E-0001"},  // an exact decimal half goes away from zero
      {-0.125L, 10, "-1.3E-0001"},
      {1.25L, 10, " 1.3E+0000"},
      {1.35L, 10, " 1.4E+0000"},
      {Stored(0.0005L), 10, " 5.0E-0004"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatSci(c.v, c.w), c.expected) << static_cast<double>(c.v) << " width " << c.w;
  }
}

// Integers of 19 digits are exact in the extended format: they show how the
// 18-digit form itself rounds (halves to even) before the shown digits do.
TEST(FormatSciTest, EighteenDigitFormRoundsHalvesToEven) {
  const SciCase cases[] = {
      {1000000000000000005.0L, 26, " 1.00000000000000000E+0018"},
      {1000000000000000015.0L, 26, " 1.00000000000000002E+0018"},
      {1000000000000000025.0L, 26, " 1.00000000000000002E+0018"},
      {1000000000000000026.0L, 26, " 1.00000000000000003E+0018"},
      {-1000000000000000015.0L, 26, "-1.00000000000000002E+0018"},
      // ...49 becomes ...5 in 18 digits, which then goes up at 17.
      {1000000000000000049.0L, 25, " 1.0000000000000001E+0018"},
      {9999999999999999995.0L, 26, " 1.00000000000000000E+0019"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatSci(c.v, c.w), c.expected) << static_cast<double>(c.v) << " width " << c.w;
  }
}

TEST(FormatSciTest, WholeExtendedRangeFitsFourExponentDigits) {
  const SciCase cases[] = {
      {kMaxExtended, 23, " 1.18973149535723E+4932"},
      {-kMaxExtended, 23, "-1.18973149535723E+4932"},
      {kMinNormalExtended, 23, " 3.36210314311209E-4932"},
      {kMinSubnormalExtended, 23, " 3.64519953188247E-4951"},
      {Real6::kLargest, 23, " 1.70141183460314E+0038"},
      {Real6::kSmallest, 23, " 2.93873587705572E-0039"},
      {1e100L, 10, " 1.0E+0100"},
      {1e-100L, 10, " 1.0E-0100"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatSci(c.v, c.w), c.expected) << static_cast<double>(c.v) << " width " << c.w;
  }
}

TEST(FormatSciTest, WidthTwentyThreeWhateverTheMagnitude) {
  for (int e = -4950; e <= 4932; e += 97) {
    for (const Extended mantissa : {1.0L, 9.99999999999999L, -5.5L}) {
      const Extended v = mantissa * std::pow(Extended{10}, Extended(e));
      const std::string text = FormatSci(v, 23);
      // Asserted, because the lines below index into the text: sign place, digit, point, 14
      // digits, E at 17, exponent sign at 18.
      ASSERT_EQ(text.size(), 23u) << text;
      EXPECT_EQ(text[0], v < 0 ? '-' : ' ') << text;
      EXPECT_EQ(text[2], '.') << text;
      EXPECT_EQ(text[17], 'E') << text;
      EXPECT_TRUE(text[18] == '+' || text[18] == '-') << text;
    }
  }
}

// The least length of 10 holds for words too: "-INF" in width 3 gets six spaces, where FormatFixed
// leaves it bare in width 0.
TEST(FormatSciTest, NonFiniteValuesAreWordsOfTheSameWidth) {
  EXPECT_EQ(FormatSci(std::numeric_limits<Extended>::quiet_NaN(), 12), "         NAN");
  EXPECT_EQ(FormatSci(-std::numeric_limits<Extended>::infinity(), 3), "      -INF");
}

// Each result must equal the compiler's own long double literal exactly. A zero mantissa wins over
// its exponent, so 0e99999 is zero and not out of range.
TEST(ParseDecimalTest, ReadsTheNumberGrammar) {
  const struct {
    std::string_view text;
    Extended expected;
  } cases[] = {
      {"0.3", 0.3L},
      {"123.45", 123.45L},
      {"-12.5", -12.5L},
      {"+12", 12.0L},
      {"5.", 5.0L},
      {".5", 0.5L},
      {"-.5", -0.5L},
      {"1e-1", 0.1L},
      {"1E5", 1e5L},
      {"1e+5", 1e5L},
      {"2.5E-3", 2.5e-3L},
      {"  -0.5", -0.5L},
      {"   7", 7.0L},
      {"007", 7.0L},
      {"0", 0.0L},
      {"0e99999", 0.0L},
      {"1e4932", 1e4932L},
      {"1.5e-4000", 1.5e-4000L},
      {"0.00000000000000000000000000000000000000000000000001", 1e-50L},
      {"12345678901234567890123456789", 12345678901234567890123456789.0L},
  };
  for (const auto& c : cases) {
    const std::optional<Extended> value = ParseDecimal(c.text);
    ASSERT_TRUE(value.has_value()) << c.text;
    EXPECT_EQ(*value, c.expected) << c.text;
  }
}

// Texts between two neighbouring extended values: exactly halfway goes to the
// even one, anything above goes up.
TEST(ParseDecimalTest, RoundsToTheNearestExtendedValue) {
  // One step of 2^-63 above 1.0, with an odd last bit, so ties on either side of it move away: 1 +
  // 2^-64 goes down to 1.0, and 1 + 3 * 2^-64 goes up to 1 + 2^-62. A change in the last digit of
  // such a long text breaks the tie and has to count.
  const Extended next = 1.0L + 0x1p-63L;
  const struct {
    std::string_view text;
    Extended expected;
  } cases[] = {
      {"1.0000000000000000000542101086242752217003726400434970855712890625", 1.0L},
      {"1.0000000000000000000542101086242752217003726400434970855712890626", next},
      {"1.00000000000000000010842021724855044340074528008699417114257812", next},
      {"1.000000000000000000162630325872825665101117920130491256713867187", next},
      {"1.0000000000000000001626303258728256651011179201304912567138671875", 1.0L + 0x1p-62L},
      {"0.1000000000000000000013552527156068805425093160010874271392822265625", 0.1L},
  };
  for (const auto& c : cases) {
    const std::optional<Extended> value = ParseDecimal(c.text);
    ASSERT_TRUE(value.has_value()) << c.text;
    EXPECT_EQ(*value, c.expected) << c.text;
  }
}

// The whole text must be a number: spaces may lead but not follow, a tab does not count as a
// space, and an exponent mark needs digits on both sides of it.
TEST(ParseDecimalTest, RefusesAnythingElse) {
  const std::string_view texts[] = {
      "",    " ",    ".",     "-",    "+",     "-.",    "e5",  ".e5",  "1e",  "1e+",
      "1e-", "1.5x", "1.5 ",  "1 5",  "\t1",   "1,5",   "--1", "+-1",  "- 1", "inf",
      "nan", "0x10", "1e5.5", "1..2", "1.2.3", "1e5e5", "abc", "1e 5", "١",   "1d5",
  };
  for (const std::string_view text : texts) {
    EXPECT_FALSE(ParseDecimal(text).has_value()) << '"' << text << '"';
  }
}

// Too large gives no value, too small gives zero. The point counts with the exponent, so
// 0.0001e4937 is 1e4933, and exponents too long for an integer type must not wrap round.
TEST(ParseDecimalTest, BeyondTheExtendedRange) {
  EXPECT_FALSE(ParseDecimal("9e99999").has_value());
  EXPECT_FALSE(ParseDecimal("-1e4933").has_value());
  EXPECT_FALSE(ParseDecimal("1e99999999999999999999999").has_value());
  EXPECT_FALSE(ParseDecimal("0.0001e4937").has_value());
  // Zero starts below the smallest normal value, about 3.36e-4932: 1e-4940 could be held as a
  // subnormal and still reads as zero. The sign of the zero is not tested, since -0.0 equals 0.0.
  const std::string_view tiny[] = {"1e-99999", "-1e-5000", "1e-4940", "0.001e-4929",
                                   "1e-99999999999999999999999"};
  for (const std::string_view text : tiny) {
    const std::optional<Extended> value = ParseDecimal(text);
    ASSERT_TRUE(value.has_value()) << text;
    EXPECT_EQ(*value, 0.0L) << text;
  }
}

// What is written with 18 digits reads back as the same stored value.
TEST(ParseDecimalTest, ReadsBackWhatTheFormatsWrite) {
  const Extended values[] = {0.3L, 0.104538L, -1234.5L, 1.0L / 3, 7e-39L, 1.5e38L, 0.0005L};
  for (const Extended v : values) {
    const Real6 stored(v);
    // Width 26 writes all 18 digits. The space left in the sign place of a positive number is
    // accepted by ParseDecimal as a leading one.
    const std::optional<Extended> sci = ParseDecimal(FormatSci(stored, 26));
    ASSERT_TRUE(sci.has_value()) << FormatSci(stored, 26);
    // Compared as Real6, since rounding to 40 bits again removes the small error that 18 digits
    // can leave in the extended value.
    EXPECT_EQ(Real6(*sci), stored) << FormatSci(stored, 26);
  }
  const std::optional<Extended> fixed = ParseDecimal(FormatFixed(-1.5L, 10, 6));
  ASSERT_TRUE(fixed.has_value());
  EXPECT_EQ(*fixed, -1.5L);
}

}  // namespace

namespace {

TEST(ShortestTextTest, ReadsBackAsTheSameExtendedValue) {
  const numeric::Extended values[] = {0.0L,
                                      0.5L,
                                      -2.25L,
                                      1.0L / 3.0L,
                                      447.3021722260473L,
                                      1e-5L,
                                      0x1p-16000L,
                                      std::numeric_limits<numeric::Extended>::max(),
                                      std::numeric_limits<numeric::Extended>::min()};
  for (const numeric::Extended v : values) {
    const std::string text = numeric::ShortestText(v);
    SCOPED_TRACE(text);
    EXPECT_EQ(numeric::ParseDecimal(text), v);
  }
  EXPECT_EQ(numeric::ShortestText(0.5L), "0.5");
  EXPECT_EQ(numeric::ShortestText(0.0L), "0");
  // More digits than a double needs, since the extended value has them.
  EXPECT_EQ(numeric::ShortestText(1.0L / 3.0L), "0.33333333333333333334");
}

// Stored reals are doubles and are written with a double's digits: the
// shortest text that reads back as the same double, in to_chars' own choice of
// fixed or scientific form (these are the CSV bytes).
TEST(ShortestTextTest, ADoubleGetsTheFewestDigitsThatReadBackAsTheSameDouble) {
  // The shorter form wins: 1e-04 has 5 characters against 6 for 0.0001, and 123456789012345683968
  // has 21 against 22 for 1.2345678901234568e+20. 9007199254740993 is 2^53 + 1, which no double
  // holds, so the value is already ...992 before it is written.
  const struct {
    double value;
    const char* text;
  } cases[] = {{0.1, "0.1"},
               {0.1 + 0.2, "0.30000000000000004"},
               {1.0 / 3.0, "0.3333333333333333"},
               {-0.017625, "-0.017625"},
               {-0.0, "-0"},
               {153.0, "153"},
               {1e-4, "1e-04"},
               {1e-7, "1e-07"},
               {1e21, "1e+21"},
               {1e23, "1e+23"},
               {123456789012345678901.0, "123456789012345683968"},
               {9007199254740993.0, "9007199254740992"},
               {std::ldexp(1.0, -128), "2.938735877055719e-39"},
               {std::ldexp(2.0 - std::ldexp(1.0, -39), 126), "1.7014118346031449e+38"},
               {std::numeric_limits<double>::denorm_min(), "5e-324"},
               {std::numeric_limits<double>::min(), "2.2250738585072014e-308"},
               {std::numeric_limits<double>::max(), "1.7976931348623157e+308"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string text = numeric::ShortestText(c.value);
    EXPECT_EQ(text, c.text);
    // strtod reads straight into a double, so this check does not rest on ParseDecimal and its
    // rounding to extended.
    const double back = std::strtod(text.c_str(), nullptr);
    // -0.0 equals 0.0, so the sign needs a check of its own.
    EXPECT_EQ(std::signbit(back), std::signbit(c.value));
    EXPECT_EQ(back, c.value);
    // In scientific form, one significant digit fewer no longer reads back.
    const std::size_t exponent = text.find('e');
    // Counts the digits before the e only. In the fixed form find gives npos, which min turns into
    // the length of the text.
    const auto digits = std::count_if(text.begin(), text.begin() + std::min(exponent, text.size()),
                                      [](char d) { return d >= '0' && d <= '9'; });
    // The fixed form is left out because it can write more digits than are needed, as the 21-digit
    // integer above does.
    if (exponent != std::string::npos && digits > 1) {
      char shorter[40];
      // One digit stands before the point, so a precision of digits - 2 writes digits - 1 in all:
      // 2.938735877055719e-39 has 16 digits and is tried again with 15.
      std::snprintf(shorter, sizeof shorter, "%.*e", static_cast<int>(digits) - 2, c.value);
      EXPECT_NE(std::strtod(shorter, nullptr), c.value) << shorter;
    }
  }
  // The extended value of a double carries digits the double does not.
  EXPECT_NE(numeric::ShortestText(static_cast<Extended>(0.1)), numeric::ShortestText(0.1));
}

// 1e39 is beyond the largest stored value, about 1.7e38, and is refused here, whereas making a
// Real6 from such a number would hold it at the largest.
TEST(ParseReal6Test, NumbersWithinTheStoredRangeOnly) {
  EXPECT_EQ(numeric::ParseReal6(" 0.25"), numeric::Real6(0.25L));
  EXPECT_EQ(numeric::ParseReal6("-1e3"), numeric::Real6(-1000.0L));
  EXPECT_EQ(numeric::ParseReal6("1e-50"), numeric::Real6(0.0L));  // below the stored range
  EXPECT_EQ(numeric::ParseReal6("abc"), std::nullopt);
  EXPECT_EQ(numeric::ParseReal6(""), std::nullopt);
  EXPECT_EQ(numeric::ParseReal6("1e39"), std::nullopt);
  EXPECT_EQ(numeric::ParseReal6("-1e39"), std::nullopt);
}

}  // namespace
