#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "batch_run.h"
#include "core/contour_map.h"
#include "core/numeric.h"
#include "core/sequence_file.h"

namespace {

using batch_test::RunWords;
using batch_test::ScratchFolder;

std::string RandomSequences(int proteins) {
  std::mt19937 random(7);
  std::string file;
  for (int i = 0; i < proteins; ++i) {
    file += ">e\r\nR" + std::to_string(i) + "\r\n";
    for (int k = 0; k < 30 + i; ++k) file += core::AminoAlphabet[random() % 20];
    file += "*\r\n";
  }
  return file;
}

std::string IdenticalSequences(int proteins) {
  std::string file;
  for (int i = 0; i < proteins; ++i) file += ">e\r\nSAME\r\nACDWACDW*\r\n";
  return file;
}

// A map whose proteins (of different or identical compositions) all lie on
// one point.
std::string OnePointMap(int proteins, bool identical) {
  core::DataSet data;
  data.count = static_cast<std::int16_t>(proteins);
  for (int i = 0; i < proteins; ++i) {
    core::CountComposition(identical ? std::string("ACDW") : "ACDW" + std::string(i + 1, 'K'), data,
                           i);
    data.slots[i].name = "P" + std::to_string(i);
    data.slots[i].x = 0.5L;
    data.slots[i].y = 0.5L;
  }
  return core::EncodeContourMap(data, core::MappingState{});
}

// The 23 numbers of each CSV row after the name (residues, fractions,
// position), which must all be finite; the text columns follow them.
std::vector<std::vector<double>> CsvNumbers(const std::string& csv) {
  std::vector<std::vector<double>> rows;
  std::istringstream lines(csv);
  std::string line;
  std::getline(lines, line);  // the header
  while (std::getline(lines, line)) {
    std::vector<double> row;
    std::istringstream fields(line.substr(line.find("\",") + 2));
    std::string field;
    while (row.size() < 23 && std::getline(fields, field, ',')) {
      char* end = nullptr;
      const double value = std::strtod(field.c_str(), &end);
      EXPECT_TRUE(*end == '\0' && std::isfinite(value)) << field;
      row.push_back(value);
    }
    EXPECT_EQ(row.size(), 23u);
    rows.push_back(row);
  }
  return rows;
}

bool ReachesTheLimit(const std::vector<std::vector<double>>& rows) {
  for (const std::vector<double>& row : rows)
    if (std::fabs(row[21]) == core::Real6::kLargest || std::fabs(row[22]) == core::Real6::kLargest)
      return true;
  return false;
}

struct ExtremeCase {
  const char* label;
  std::string file;  // a sequence file, or a map file when its name ends in .map
  std::string name;
  const char* iterations;
  const char* factor;
  bool reachesLimit;  // positions are driven beyond the stored range, to its edge
};

// Two runs at the settings, a map written and read back: the program keeps
// going, every number it exports is finite, and the map gives them back.
TEST(NumericExtremes, RunsStoreOnlyFiniteNumbersAndTheirMapReadsBack) {
  const std::vector<ExtremeCase> cases = {
      {"factor 0", RandomSequences(12), "r.seq", "999", "0", false},
      {"negative factor", RandomSequences(12), "r.seq", "999", "-0.5", true},
      {"factor 1e30", RandomSequences(12), "r.seq", "999", "1e30", true},
      {"factor 9e99, not taken", RandomSequences(12), "r.seq", "999", "9e99", false},
      {"no iterations", RandomSequences(12), "r.seq", "0", "1e30", false},
      {"two identical", IdenticalSequences(2), "s.seq", "999", "0.3", false},
      {"two identical, factor 1e30", IdenticalSequences(2), "s.seq", "999", "1e30", true},
      {"240 identical", IdenticalSequences(240), "s.seq", "3", "0.3", false},
      {"240 identical, factor 1e30", IdenticalSequences(240), "s.seq", "3", "1e30", true},
      {"one point", OnePointMap(20, false), "p.map", "999", "0.3", false},
      // Points on one point have no direction to move in.
      {"one point, factor 1e30", OnePointMap(20, false), "p.map", "50", "1e30", false},
      {"240 identical on one point", OnePointMap(240, true), "p.map", "3", "0.3", false},
  };
  for (const ExtremeCase& c : cases) {
    SCOPED_TRACE(c.label);
    ScratchFolder folder;
    folder.Write(c.name, c.file);
    const std::string open = c.name.ends_with(".map") ? "open-map" : "open-seq";
    const batch_test::BatchRun run =
        RunWords({open, c.name, "settings", c.iterations, c.factor, "continue", "continue",
                  "status", "export-csv", "a.csv", "save-map", "out.map"});
    EXPECT_EQ(run.status, 0) << run.err;
    for (const char* figure : {"previous-error: ", "error: "}) {
      const std::size_t at = run.out.find(std::string("\n") + figure);
      ASSERT_NE(at, std::string::npos) << run.out;
      const double value = std::strtod(run.out.c_str() + at + 1 + std::strlen(figure), nullptr);
      EXPECT_TRUE(std::isfinite(value)) << run.out;
    }
    const auto exported = CsvNumbers(folder.Read("a.csv"));
    EXPECT_EQ(ReachesTheLimit(exported), c.reachesLimit);
    const batch_test::BatchRun reopened = RunWords({"open-map", "out.map", "export-csv", "b.csv"});
    EXPECT_EQ(reopened.status, 0) << reopened.err;
    EXPECT_EQ(CsvNumbers(folder.Read("b.csv")), exported);
  }
}

// A composition value whose magnitude the six-byte real cannot hold is kept
// at the largest magnitude, as every stored value is, and warned about as the
// same text given as a learning factor is; the file still loads (exit 0).
TEST(NumericExtremes, CompositionValuesBeyondTheStoredRangeAreWarnedAboutLikeTheFactor) {
  ScratchFolder folder;
  const std::string largest = "1.70141183460E+0038";
  // Texts the factor's edit takes whole: five characters at most.
  for (const std::string text : {"1e39", "-1e39", "1e400", "2e38", "1e38", "1e-50", "0.25"}) {
    SCOPED_TRACE(text);
    std::string values;
    for (int k = 1; k < 20; ++k) values += " 0.05";
    folder.Write("one.aac", "0\r\nODD    " + text + values + " 120\r\n");
    const batch_test::BatchRun run =
        RunWords({"open-seqinfo", "one.aac", "export-csv", "-", "settings", "50", text});
    EXPECT_EQ(run.status, 0) << run.err;
    const bool factorWarned = run.err.find("Warning: The learning factor") != std::string::npos;
    const std::string warning = "Warning: \"one.aac\": the value \"" + text +
                                "\" on line 2 is too large to store; each is kept at the largest "
                                "magnitude, " +
                                largest + ", with its sign.\n";
    EXPECT_EQ(run.err.rfind(warning, 0) == 0, factorWarned) << run.err;
    const core::Extended stored =
        std::strtold(run.out.c_str() + run.out.find(",120,") + 5, nullptr);
    EXPECT_EQ(static_cast<double>(stored), core::Real6::Round(*core::ParseDecimal(text)));
  }
  // Several in one file: the first is named, the rest counted.
  std::string values;
  for (int k = 0; k < 18; ++k) values += " 0";
  folder.Write("two.aac",
               "1\r\nA      1e39 -2e39" + values + " 5\r\nB      0.5" + values + " 0 1e99\r\n");
  const batch_test::BatchRun run = RunWords({"open-seqinfo", "two.aac", "status"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err,
            "Warning: \"two.aac\": the value \"1e39\" on line 2 and 2 more are too large "
            "to store; each is kept at the largest magnitude, " +
                largest + ", with its sign.\n");
  EXPECT_EQ(run.out.substr(0, 18), "count: 2\nshown: 2\n");
}

}  // namespace
