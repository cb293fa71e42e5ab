#include "core/sequence_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

namespace {

using core::DataSet;

double Fraction(const DataSet& data, int slot, char letter) {
  return data.slots[slot].composition[core::AminoAlphabet.find(letter)].value();
}

double Residues(const DataSet& data, int slot) {
  return data.slots[slot].composition[core::kResidueCountIndex].value();
}

TEST(CountCompositionTest, CountsOnlyTheTwentyUpperCaseCodes) {
  DataSet data;
  core::CountComposition("ACCA*", data, 0);
  EXPECT_EQ(Fraction(data, 0, 'A'), 0.5);
  EXPECT_EQ(Fraction(data, 0, 'C'), 0.5);
  EXPECT_EQ(Residues(data, 0), 4.0);
  for (const char letter : std::string("DEFGHIKLMNPQRSTVWY"))
    EXPECT_EQ(Fraction(data, 0, letter), 0.0);

  core::CountComposition("BJOUXZ acdefg 123 -*.W", data, 1);
  EXPECT_EQ(Fraction(data, 1, 'W'), 1.0);
  EXPECT_EQ(Residues(data, 1), 1.0);
}

TEST(CountCompositionTest, FractionsAreRoundedQuotients) {
  DataSet data;
  core::CountComposition("ACDAAAAAAA", data, 0);  // 8 A, 1 C, 1 D of 10
  EXPECT_EQ(Fraction(data, 0, 'C'), core::Real6::Round(1.0L / 10.0L));
  EXPECT_EQ(Fraction(data, 0, 'A'), core::Real6::Round(8.0L / 10.0L));
}

TEST(CountCompositionTest, NoCountedLetterGivesAllZeros) {
  DataSet data;
  core::CountComposition("AAAA", data, 0);
  core::CountComposition("lower case only*", data, 0);
  for (const core::Real6 value : data.slots[0].composition) EXPECT_EQ(value.value(), 0.0);
}

TEST(ReadSequenceFileTest, EntriesBecomeProteins) {
  DataSet data;
  const std::string file =
      "junk before\r\n"
      ">P1;FIRST\r\n"
      "ALPHA1 long name\r\n"
      "AC\r\n"
      "CA*\r\n"
      "between entries\r\n"
      "text>more\r\n"
      "beta\r\n"
      "GG*GG\r\n";
  const core::SequenceReadResult result = core::ReadSequenceFile(file, data, 0);
  EXPECT_FALSE(result.tooMany);
  ASSERT_EQ(data.count, 2);
  EXPECT_EQ(data.shownCount, 2);
  EXPECT_EQ(data.slots[0].name, "ALPHA1");
  EXPECT_EQ(data.slots[1].name, "beta");
  EXPECT_EQ(Fraction(data, 0, 'A'), 0.5);
  EXPECT_EQ(Residues(data, 0), 4.0);
  EXPECT_EQ(Fraction(data, 1, 'G'), 1.0);
  EXPECT_EQ(Residues(data, 1), 4.0);  // the letters after "*" on the end line count
}

TEST(ReadSequenceFileTest, LineEndsAndWrappingDoNotChangeTheResult) {
  const std::string wrapped[] = {
      ">a\r\nNAME\r\nACDEFGHIKL\r\nMNPQRSTVWY\r\nAAAA*\r\n",
      ">a\nNAME\nACDEFGHIKL\nMNPQRSTVWY\nAAAA*\n",
      ">a\rNAME\rACDEFGHIKL\rMNPQRSTVWY\rAAAA*\r",
      ">a\r\nNAME\r\nACDEFGHIKLMNPQRSTVWYAAAA*\r\n",
      ">a\nNAME\nACDEFGHIKLMNPQRSTVWYAAAA*",
  };
  DataSet first;
  core::ReadSequenceFile(wrapped[0], first, 0);
  for (const std::string& file : wrapped) {
    DataSet data;
    core::ReadSequenceFile(file, data, 0);
    ASSERT_EQ(data.count, 1) << file;
    EXPECT_EQ(data.slots[0].name, "NAME");
    for (int k = 0; k < core::kCompositionSize; ++k)
      EXPECT_EQ(data.slots[0].composition[k], first.slots[0].composition[k]) << file;
  }
  EXPECT_EQ(Residues(first, 0), 24.0);
}

TEST(ReadSequenceFileTest, ALongSingleLineCountsEveryResidueUpToTheTextLimit) {
  DataSet data;
  core::ReadSequenceFile(">h\r\nlong\r\n" + std::string(3000, 'A') + "*\r\n", data, 0);
  EXPECT_EQ(Residues(data, 0), 3000.0);
  core::ReadSequenceFile(">h\r\nlong\r\n" + std::string(4500, 'C') + "*\r\n", data, 0);
  EXPECT_EQ(Residues(data, 0), 4000.0);
  // The end mark beyond the limit still ends the sequence.
  core::ReadSequenceFile(">h\r\nx\r\n" + std::string(4100, 'C') + "*\r\nGGGG\r\n>h\r\ny\r\nW*\r\n",
                         data, 0);
  EXPECT_EQ(data.count, 2);
  EXPECT_EQ(Fraction(data, 1, 'W'), 1.0);
}

TEST(ReadSequenceFileTest, SequenceWithoutEndMarkRunsToTheEndOfTheFile) {
  DataSet data;
  core::ReadSequenceFile(">a\r\nn1\r\nAA\r\n>b\r\nn2\r\nCC*\r\n", data, 0);
  EXPECT_EQ(data.count, 1);
  EXPECT_EQ(Residues(data, 0), 4.0);  // "AA" + ">b" + "n2" + "CC*": A, A, C, C
}

TEST(ReadSequenceFileTest, FilesThatAddNothing) {
  for (const std::string file : {"", "no header here\r\n", "x\r\n>last line is a header\r\n"}) {
    DataSet data;
    data.count = 7;
    core::ReadSequenceFile(file, data, 3);
    EXPECT_EQ(data.count, 3) << file;
    EXPECT_EQ(data.shownCount, 3) << file;
  }
}

TEST(ReadSequenceFileTest, NameLineAtTheEndGivesAnEmptyProtein) {
  DataSet data;
  data.slots[0].composition[0] = 0.25L;
  core::ReadSequenceFile(">a\r\nNAME", data, 0);
  ASSERT_EQ(data.count, 1);
  EXPECT_EQ(Residues(data, 0), 0.0);
  EXPECT_EQ(Fraction(data, 0, 'A'), 0.0);
}

std::string Entries(int n) {
  std::string file;
  for (int i = 0; i < n; ++i) file += ">e\r\nP" + std::to_string(i) + "\r\nACD*\r\n";
  return file;
}

TEST(ReadSequenceFileTest, StopsAtTheCapacity) {
  const struct {
    int start;
    int entries;
    int count;
    bool tooMany;
  } cases[] = {
      {0, 240, 240, false}, {0, 241, 240, true},  {0, 300, 240, true},
      {238, 5, 240, true},  {238, 2, 240, false}, {240, 1, 240, true},
  };
  for (const auto& c : cases) {
    DataSet data;
    const core::SequenceReadResult result =
        core::ReadSequenceFile(Entries(c.entries), data, c.start);
    EXPECT_EQ(data.count, c.count) << c.start << "+" << c.entries;
    EXPECT_EQ(data.shownCount, c.count);
    EXPECT_EQ(result.tooMany, c.tooMany) << c.start << "+" << c.entries;
  }
}

}  // namespace

namespace {

// Whatever bytes a file holds, the set stays within its bounds and every
// composition is a whole count's fractions.
TEST(ReadSequenceFileTest, ArbitraryBytesKeepTheSetSound) {
  std::mt19937 random(2024);
  const std::string alphabet = ">*\r\n\x1a ACDEFGHIKLMNPQRSTVWYBXZacgt0123456789-;";
  for (int round = 0; round < 300; ++round) {
    std::string bytes;
    const int length = static_cast<int>(random() % 3000);
    for (int i = 0; i < length; ++i)
      bytes += random() % 8 == 0 ? static_cast<char>(random() % 256)
                                 : alphabet[random() % alphabet.size()];
    const int start = static_cast<int>(random() % 241);
    core::DataSet data;
    core::ReadSequenceFile(bytes, data, start);
    ASSERT_GE(data.count, start);
    ASSERT_LE(data.count, core::kMaxProteins);
    ASSERT_EQ(data.shownCount, std::min<int>(data.count, core::kMaxProteins));
    for (int slot = start; slot < data.count; ++slot) {
      const core::ProteinEntry& entry = data.slots[slot];
      ASSERT_LE(entry.name.size(), core::kNameLength);
      const double residues = entry.composition[core::kResidueCountIndex].value();
      ASSERT_LE(residues, 4000.0);
      double sum = 0;
      for (int k = 0; k < core::kResidueCountIndex; ++k) {
        ASSERT_GE(entry.composition[k].value(), 0.0);
        sum += entry.composition[k].value();
      }
      if (residues == 0) {
        ASSERT_EQ(sum, 0.0);
      } else {
        ASSERT_NEAR(sum, 1.0, 1e-9);
      }
    }
  }
}

}  // namespace
