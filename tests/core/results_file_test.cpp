#include "core/results_file.h"

#include "core/numeric.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

core::ProteinEntry Placed(const std::string& name, long double x, long double y) {
  core::ProteinEntry entry;
  entry.name = name;
  entry.x = x;
  entry.y = y;
  return entry;
}

TEST(ResultLineTest, FieldsAreSeparatedByTabsAndTheCoordinatesHaveFourDecimals) {
  EXPECT_EQ(core::FormatResultLine(1, ">HBB_HUMAN", Placed("HBBHUM", 0.5L, -0.25L)),
            "1\t>HBB_HUMAN\tHBBHUM\t\t0.5000\t;-0.2500");
  EXPECT_EQ(core::FormatResultLine(12, ">x", Placed("", 0.123456L, 1.00005L)),
            "12\t>x\t\t\t0.1235\t;1.0001");
  // Coordinates are cut to 18 characters, keeping their first ones.
  EXPECT_EQ(core::FormatResultLine(3, ">a", Placed("A", 0x1p50L, -0x1p50L)),
            "3\t>a\tA\t\t1125899906842624.0\t;-1125899906842624.");
}

// Cutting the fixed form of a value of 1e18 or more would drop digits of its
// integer part, or the exponent of its scientific form from 1e36 on: such a
// value is written in the scientific form that fits the field, and reads back.
TEST(ResultLineTest, CoordinatesTooLargeForTheFieldKeepTheirMagnitude) {
  EXPECT_EQ(core::FormatResultLine(4, ">a", Placed("A", 1.5e20L, -3e37L)),
            "4\t>a\tA\t\t 1.500000000E+0020\t;-3.000000000E+0037");
  // Up to 18 characters of integer part, the cut loses only decimals.
  EXPECT_EQ(core::FormatResultLine(5, ">a", Placed("A", 0x1p59L, -0x1p56L)),
            "5\t>a\tA\t\t576460752303423488\t;-72057594037927936");
  for (const long double v : {1e18L, -1e18L, 123456789e20L, 1e36L, -1.7e38L}) {
    const std::string line = core::FormatResultLine(1, ">a", Placed("A", v, v));
    const std::optional<core::PlanePoint> point = core::ParseResultLine(line);
    ASSERT_TRUE(point) << line;
    EXPECT_EQ(core::FormatSci(point->x, 16), core::FormatSci(core::Real6(v), 16)) << line;
    EXPECT_EQ(core::FormatSci(point->y, 16), core::FormatSci(core::Real6(v), 16)) << line;
  }
}

TEST(ResultLineTest, PlacedHeaderIsTheFirstTenCharacters) {
  EXPECT_EQ(core::PlacedHeaderField(">HBB_HUMAN Human beta hemoglobin."), ">HBB_HUMAN");
  EXPECT_EQ(core::PlacedHeaderField(">ab"), ">ab");
  EXPECT_EQ(core::PlacedHeaderField(""), "");
}

TEST(ResultsFileNameTest, AFastaNameLosesItsExtensionOthersTheirLastThreeCharacters) {
  const struct {
    const char* path;
    const char* results;
  } cases[] = {
      {"new.fa", "new.txt"},
      {"new.fasta", "new.txt"},
      {"new.FA", "new.txt"},
      {"/data/set.v2/new.Faa", "/data/set.v2/new.txt"},
      {"new.seq.fas", "new.seq.txt"},
      {".fa", ".txt"},
      {"new.seq", "new.txt"},
      {"new.mp", "newtxt"},
      {"new.fasta.seq", "new.fasta.txt"},
      {"new.fastq", "new.fatxt"},
      {"new.txt", "new.txt"},
      // gzip files: the name of what they hold decides
      {"new.fa.gz", "new.txt"},
      {"new.FASTA.GZ", "new.txt"},
      {"new.seq.gz", "new.txt"},
      {"new.mp.gz", "newtxt"},
      {"news.gz", "ntxt"},  // as "news" gives
      {"new.fa.gz.seq", "new.fa.gz.txt"},
  };
  for (const auto& c : cases) EXPECT_EQ(core::ResultsFileName(c.path), c.results) << c.path;
}

TEST(ResultLineTest, WrittenLinesReadBackToFourDecimals) {
  const std::vector<std::pair<long double, long double>> positions = {
      {0.5L, 0.25L}, {0.123456L, -0.987654L}, {-3.00004L, 12.34565L}, {0.0L, 0.0L}};
  for (const auto& [x, y] : positions) {
    const std::string line = core::FormatResultLine(7, ">HEADER", Placed("NAME", x, y));
    const std::optional<core::PlanePoint> point = core::ParseResultLine(line);
    ASSERT_TRUE(point) << line;
    EXPECT_EQ(core::FormatFixed(point->x, 2, 4), core::FormatFixed(core::Real6(x), 2, 4)) << line;
    EXPECT_EQ(core::FormatFixed(point->y, 2, 4), core::FormatFixed(core::Real6(y), 2, 4)) << line;
  }
}

TEST(ResultLineTest, CoordinatesAreTheNearestExtendedValueStoredAsReal6) {
  const std::optional<core::PlanePoint> point =
      core::ParseResultLine("1\t>a\tA\t\t  0.1\t;-2.5e-1");
  ASSERT_TRUE(point);
  EXPECT_EQ(point->x.value(), core::Real6::Round(0.1L));
  EXPECT_EQ(point->y.value(), -0.25);
}

TEST(ResultLineTest, LinesWithoutTwoReadableCoordinatesGiveNoPoint) {
  for (const std::string line : {
           "no tabs at all",
           "1\t>a\tA\t0.5\t;0.5",     // no pair of tabs
           "1\t>a\tA\t\t0.5\t0.5",    // no tab before ";"
           "1\t>a\tA\t\t\t;0.5",      // empty x text
           "1\t>a\tA\t\t0.5\t;",      // empty y text
           "1\t>a\tA\t\t0.5x\t;0.5",  // x not a number in full
           "1\t>a\tA\t\t0.5\t;0.5 ",  // y not a number in full
           "1\t;a\tA\t\t0.5\t;0.5",   // the first tab-and-";" comes before the tabs
           "\t\t;0.5",                // no room for an x text
       }) {
    EXPECT_FALSE(core::ParseResultLine(line)) << line;
  }
}

TEST(ResultsFileTest, EveryReadableLineIsAPointInFileOrder) {
  const core::ProjectedRead read =
      core::ReadResultsFile("1\t>a\tA\t\t0.5000\t;0.2500\r\n2\t>b\tB\t\t-1.0000\t;2.0000\r\n");
  ASSERT_EQ(read.count, 2);
  EXPECT_EQ(read.points[0].x.value(), 0.5);
  EXPECT_EQ(read.points[0].y.value(), 0.25);
  EXPECT_EQ(read.points[1].x.value(), -1.0);
  EXPECT_EQ(read.points[1].y.value(), 2.0);
  EXPECT_EQ(read.unreadable, 0);
  EXPECT_EQ(read.beyondCapacity, 0);
}

TEST(ResultsFileTest, UnreadableLinesAreLeftOutAndCountedEmptyLinesPassedOver) {
  const core::ProjectedRead read = core::ReadResultsFile(
      "garbage\r\n\r\n1\t>a\tA\t\t0.5000\t;0.2500\r\n\r\n2\t>b\tB\t\tx\t;1\n3\t>c\tC\t\t1\t;1");
  ASSERT_EQ(read.count, 2);
  EXPECT_EQ(read.points[0].x.value(), 0.5);  // not a point at (0, 0) for the garbage line
  EXPECT_EQ(read.points[1].x.value(), 1.0);
  EXPECT_EQ(read.unreadable, 2);
  EXPECT_EQ(read.beyondCapacity, 0);

  EXPECT_EQ(core::ReadResultsFile("").count, 0);
  EXPECT_EQ(core::ReadResultsFile("").unreadable, 0);
  EXPECT_EQ(core::ReadResultsFile("\r\n\r\n").unreadable, 0);
}

TEST(ResultsFileTest, LinesBeyondTheCapacityAreLeftOutAndCounted) {
  std::string bytes;
  for (int i = 0; i < core::kProjectedCapacity + 3; ++i)
    bytes += std::to_string(i + 1) + "\t>a\tA\t\t" + std::to_string(i) + "\t;1\r\n";
  const core::ProjectedRead read = core::ReadResultsFile(bytes);
  EXPECT_EQ(read.count, core::kProjectedCapacity);
  EXPECT_EQ(read.points[core::kProjectedCapacity - 1].x.value(), core::kProjectedCapacity - 1);
  EXPECT_EQ(read.beyondCapacity, 3);
  EXPECT_EQ(read.unreadable, 0);

  const core::ProjectedRead exact =
      core::ReadResultsFile(bytes.substr(0, bytes.find("\n502\t") + 1));
  EXPECT_EQ(exact.count, core::kProjectedCapacity);
  EXPECT_EQ(exact.beyondCapacity, 0);
}

}  // namespace
