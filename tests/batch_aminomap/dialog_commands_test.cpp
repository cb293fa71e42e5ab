#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "batch_run.h"
#include "core/numeric.h"
#include "core/position_generator.h"
#include "core/sequence_file.h"
#include "support/file_bytes.h"
#include "support/samples.h"

namespace {

using batch_test::RunWords;
using batch_test::ScratchFolder;

const std::string kSample = test_support::SamplePath("proteins64.seq");

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The list as a person would write it from the opened set: number, residues,
// the name cut at the eighteenth character of the line, the position.
std::vector<std::string> ExpectedNames(const std::string& file) {
  core::DataSet data;
  core::PositionGenerator generator;
  core::ScatterPositions(data, generator, 0, core::kMaxProteins);  // start-up
  core::ScatterPositions(data, generator, 0, core::kMaxProteins);  // open
  core::ReadSequenceFile(file, data, 0);
  std::vector<std::string> lines;
  for (int i = 0; i < data.count; ++i) {
    const core::ProteinEntry& p = data.slots[i];
    std::string line = core::FormatInt(i + 1, 3) + " - " +
                       core::FormatFixed(p.composition[core::kResidueCountIndex], 3, 0) + "AA, ";
    line += p.name.substr(0, 18 - line.size());
    lines.push_back(line + ",    " + core::FormatFixed(p.x, 1, 3) + ",  " +
                    core::FormatFixed(p.y, 1, 3));
  }
  return lines;
}

TEST(BatchNamesTest, ListsTheProteinsOfARealSetOneALine) {
  const batch_test::BatchRun run = RunWords({"open-seq", kSample, "names"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 64u);
  EXPECT_EQ(lines, ExpectedNames(test_support::FileBytes(kSample)));
  EXPECT_EQ(run.out.find('\r'), std::string::npos);
  EXPECT_EQ(run.out.back(), '\n');
}

TEST(BatchNamesTest, CentringPutsTheChosenProteinInTheMiddle) {
  // The first sample protein is horse myoglobin, 153 residues, named "MYGHOR".
  const batch_test::BatchRun run =
      RunWords({"open-seq", kSample, "centre", "1", "names", "centre", "-3", "names"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 128u);
  EXPECT_EQ(lines[0], "  1 - 153AA, MYGHO,    0.500,  0.500");
  EXPECT_EQ(lines[64 + 2].substr(18), ",    0.500,  0.500");  // "-3" is typed as "3"
}

TEST(BatchNamesTest, AnEmptySetGivesNoLineAndAFullOneEndsAt240) {
  const batch_test::BatchRun empty = RunWords({"names"});
  EXPECT_EQ(empty.status, 0);
  EXPECT_EQ(empty.out, "");

  ScratchFolder folder;
  std::string file;
  for (int i = 0; i < 240; ++i) file += ">h\r\nN" + std::to_string(i) + "\r\nACDEFGHIK*\r\n";
  const batch_test::BatchRun full = RunWords({"open-seq", folder.Write("full.seq", file), "names"});
  ASSERT_EQ(full.status, 0) << full.err;
  const std::vector<std::string> lines = Lines(full.out);
  ASSERT_EQ(lines.size(), 240u);
  EXPECT_EQ(lines.back().substr(0, 19), "240 -   9AA, N239, ");
  EXPECT_EQ(lines, ExpectedNames(file));
}

TEST(BatchCentreTest, RefusesWhatTheDialogRefuses) {
  struct Case {
    std::vector<std::string> words;
    int status;
    std::string err;
  };
  const std::vector<Case> cases{
      {{"centre", "1"}, 1, "Validator: Value is not in the range 0 to 0.\n"},
      {{"centre", ""}, 1, "Validator: Value is not in the range 0 to 0.\n"},
      {{"centre", "0"}, 0, ""},
      {{"open-seq", kSample, "centre", "65"}, 1, "Validator: Value is not in the range 0 to 64.\n"},
      {{"open-seq", kSample, "centre", "6400"},
       1,
       "Validator: Value is not in the range 0 to 64.\n"},
      {{"open-seq", kSample, "centre", "+64"}, 0, ""},
  };
  for (const Case& c : cases) {
    const batch_test::BatchRun run = RunWords(c.words);
    EXPECT_EQ(run.status, c.status) << c.words.back();
    EXPECT_EQ(run.err, c.err) << c.words.back();
  }
}

TEST(BatchCentreTest, CentringKeepsTheErrorFigures) {
  const batch_test::BatchRun run =
      RunWords({"open-seq", kSample, "settings", "3", "0.3", "continue", "status", "centre", "7",
                "centre", "7", "status"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size() % 2, 0u);
  const std::size_t half = lines.size() / 2;
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + half),
            std::vector<std::string>(lines.begin() + half, lines.end()));
}

}  // namespace
