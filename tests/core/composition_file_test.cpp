/*
 * Feeds composition files as strings to ReadCompositionFile and checks the data set they fill. The
 * reader returns an optional refusal, so an empty result means success. The first number in a file
 * is the highest entry index, one less than the number of entries, and each entry is a name
 * followed by 21 values. Expected values go through Real6::Round, because the slots hold six-byte
 * numbers and not the exact decimals.
 */
#include "core/composition_file.h"

#include <gtest/gtest.h>

#include <string>

#include "core/numeric.h"

namespace {

using core::DataSet;

// 21 values: 0.01 * (k + 1) for the fractions, then the residue count.
std::string Values(int residues, const std::string& between = " ") {
  std::string text;
  // The digit runs from 1 to 9 and starts again: k = 8 gives 0.09, k = 9 gives 0.01, and the last
  // fraction, k = 19, gives 0.02.
  for (int k = 0; k < 20; ++k) text += "0.0" + std::to_string(k % 9 + 1) + between;
  return text + std::to_string(residues);
}

TEST(CompositionFileTest, TheExampleOfTwoEntries) {
  DataSet data;
  const std::string file = "1\r\nempty " + Values(100) + "\r\n1abc  " + Values(200) + "\r\n";
  ASSERT_FALSE(core::ReadCompositionFile(file, data).has_value());
  EXPECT_EQ(data.count, 2);
  EXPECT_EQ(data.shownCount, 2);
  // The name field "empty " contains "emp", which marks an entry without a name; it gets its
  // zero-based index, padded to three characters.
  EXPECT_EQ(data.slots[0].name, "  0");
  EXPECT_EQ(data.slots[1].name, "1abc  ");
  EXPECT_EQ(data.slots[0].composition[0].value(), core::Real6::Round(0.01L));
  EXPECT_EQ(data.slots[0].composition[19].value(), core::Real6::Round(0.02L));
  EXPECT_EQ(data.slots[0].composition[20].value(), 100.0);
  EXPECT_EQ(data.slots[1].composition[20].value(), 200.0);
}

TEST(CompositionFileTest, NamesValuesAndLines) {
  // The rows also mix line ends: CR LF, a lone LF and a lone CR each end a line. The name takes
  // six fixed columns, so in the first row the values may follow ABCDEF with no blank between.
  const struct {
    std::string file;
    std::vector<std::string> names;
  } cases[] = {
      // The first number 0 loads one protein; the rest of its line is skipped.
      {"0 entries follow\r\nABCDEF" + Values(5) + " rest\r\n", {"ABCDEF"}},
      // A short name line: the whole line, values on the following lines.
      {"1\r\nab\r\n" + Values(5, "\r\n") + "\r\nc\n" + Values(6) + "\n", {"ab", "c"}},
      // "emp" anywhere in lower case; a capital E is a name like any other.
      {"2\rtemp1 " + Values(1) + "\rEmpty " + Values(2) + "\rxxemp " + Values(3) + "\r",
       {"  0", "Empty ", "  2"}},
      // Values across lines and tabs; a byte 26 ends the text.
      {"\r\n  0\t\r\nN1    " + Values(7, "\t") + "\x1a" + "garbage", {"N1    "}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    DataSet data;
    ASSERT_FALSE(core::ReadCompositionFile(c.file, data).has_value());
    ASSERT_EQ(data.count, static_cast<int>(c.names.size()));
    for (std::size_t i = 0; i < c.names.size(); ++i) {
      EXPECT_EQ(data.slots[i].name, c.names[i]);
      EXPECT_EQ(data.slots[i].composition[1].value(), core::Real6::Round(0.02L));
    }
  }
}

TEST(CompositionFileTest, AMinusOneLoadsNothingAndLaterSlotsKeepWhatTheyHeld) {
  DataSet data;
  data.count = 3;
  data.slots[1] = {"OLD1", {}, 0.5L, 0.5L};
  data.slots[1].composition[3] = 0.25L;
  ASSERT_FALSE(core::ReadCompositionFile("0\r\nNEW " + Values(9) + "\r\n", data).has_value());
  EXPECT_EQ(data.count, 1);
  // The name swallows the start of the first value: "NEW 0.01" splits into "NEW 0." and "01".
  // There are still 21 numbers, so the entry is complete.
  EXPECT_EQ(data.slots[0].name, "NEW 0.");  // six characters, blanks included
  EXPECT_EQ(data.slots[1].name, "OLD1");
  EXPECT_EQ(data.slots[1].composition[3].value(), 0.25);
  ASSERT_FALSE(core::ReadCompositionFile("-1\r\n", data).has_value());
  EXPECT_EQ(data.count, 0);
  EXPECT_EQ(data.shownCount, 0);
  EXPECT_EQ(data.slots[0].name, "NEW 0.");
}

TEST(CompositionFileTest, DecimalTextsBecomeTheNearestValueThenSixBytes) {
  DataSet data;
  std::string values = "0.1 -2.5e-3 1e40 +.5 5. 1E-50";
  for (int k = 6; k < 21; ++k) values += " 0";
  ASSERT_FALSE(core::ReadCompositionFile("0\r\nA\r\n" + values, data).has_value());
  const auto& composition = data.slots[0].composition;
  EXPECT_EQ(composition[0].value(), core::Real6::Round(*core::ParseDecimal("0.1")));
  EXPECT_EQ(composition[1].value(), core::Real6::Round(-0.0025L));
  EXPECT_EQ(composition[2].value(), core::Real6::kLargest);  // beyond the six-byte range
  EXPECT_EQ(composition[3].value(), 0.5);
  EXPECT_EQ(composition[4].value(), 5.0);
  // 1E-50 lies below the smallest six-byte value and becomes zero, whereas 1e40 above is held at
  // the largest one.
  EXPECT_EQ(composition[5].value(), 0.0);
}

TEST(CompositionFileTest, WhatCannotBeReadWholeIsRefusedNamingTheLine) {
  const std::string good = "ABC " + Values(10) + "\r\n";
  // Line numbers in the reasons start at 1 and count blank lines too. A first number of 1
  // announces two entries, hence "entry 2 of 2" when only one is there. Byte 26 cuts the text off,
  // so values behind it do not count.
  const struct {
    std::string file;
    const char* reason;
  } cases[] = {
      {"", "the file holds no number of entries"},
      {" \r\n\t\r\n", "the file holds no number of entries"},
      {"\r\nabc\r\n", "\"abc\" on line 2 is not a whole number of entries"},
      {"1.0\r\n" + good, "\"1.0\" on line 1 is not a whole number of entries"},
      {"99999999999\r\n", "\"99999999999\" on line 1 is not a whole number of entries"},
      {"-2\r\n", "the first number, -2 on line 1, is not from -1 to 239"},
      {"240\r\n", "the first number, 240 on line 1, is not from -1 to 239"},
      {"1\r\n" + good, "the file ends in entry 2 of 2"},
      {"1\r\n" + good + "DEF 0.1 0.2\r\n", "the file ends in entry 2 of 2 on line 3"},
      {"0\r\nA 0.1 0,2 " + Values(3), "\"0,2\" on line 2 is not a number"},
      {"0\r\nA\r\n0.1\r\n0.2\r\nx" + std::string(40, 'y'),
       "\"xyyyyyyyyyyyyyyyyyyyyyyy...\" on line 5 is not a number"},
      {"0\r\nA " + Values(3).substr(0, 20) + "\x1a" + Values(3),
       "the file ends in entry 1 of 1 on line 2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    DataSet data;
    // The data set starts out filled, so that a partly applied file would show: a refusal must
    // leave the counts and the slots as they were.
    data.count = 2;
    data.shownCount = 2;
    data.slots[0].name = "KEEP";
    data.slots[0].composition[0] = 0.5L;
    const auto refusal = core::ReadCompositionFile(c.file, data);
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(*refusal, c.reason);
    EXPECT_EQ(data.count, 2);
    EXPECT_EQ(data.shownCount, 2);
    EXPECT_EQ(data.slots[0].name, "KEEP");
    EXPECT_EQ(data.slots[0].composition[0].value(), 0.5);
  }
}

}  // namespace
