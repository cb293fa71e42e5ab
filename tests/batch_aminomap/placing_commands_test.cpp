#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "batch_run.h"
#include "support/samples.h"

namespace {

using batch_test::RunWords;
using batch_test::ScratchFolder;

TEST(BatchPlacingTest, PlaceWritesTheResultsAndShowResultsReadsThemBack) {
  ScratchFolder folder;
  const std::string map = folder.Write("map.seq", test_support::ReadSample("proteins64.seq"));
  const std::string added = folder.Write("new.seq", test_support::ReadSample("new_sequences.seq"));
  const std::string results = (folder.path() / "new.txt").string();
  const batch_test::BatchRun run = RunWords({"open-seq", map, "settings", "5", "0.3", "continue",
                                             "place", added, "show-results", results, "status"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "Please Remember!: Results of the Projection will be saved to \"" + results +
                         "\" file.\n");
  const std::string lines = folder.Read("new.txt");
  EXPECT_EQ(lines.substr(0, lines.find('\t', 13)), "1\t>HBB_HUMAN\tHBBHUM");
  EXPECT_NE(lines.find("\r\n2\t>GRAB_MOUS\tGZBMOU\t\t"), std::string::npos);
  EXPECT_NE(lines.find("\r\n3\t>ENO_CAUCR\tENOCAU\t\t"), std::string::npos);
  // The map keeps its 64 proteins; the iterations are those of the last placing run.
  EXPECT_NE(run.out.find("count: 64\nshown: 64\niterations: 5\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\nprojected: 3\n"), std::string::npos) << run.out;
}

TEST(BatchPlacingTest, AFastaFileIsPlacedAndItsResultsNamedWithoutItsExtension) {
  ScratchFolder folder;
  const std::string map = folder.Write("map.seq", test_support::ReadSample("proteins64.seq"));
  const std::string added = folder.Write(
      "x.fasta",
      ">sp|P68871|HBB_HUMAN Hemoglobin subunit beta\nvhltpeeksavtalwgkv\nNVDEVGGEALGRL\n"
      ">ENO_CAUCR\nMTEIVDIIAREILDSRGNPTVEVDVILEDG\n");
  const std::string results = (folder.path() / "x.txt").string();
  const batch_test::BatchRun run =
      RunWords({"open-seq", map, "settings", "5", "0.3", "continue", "place", added, "status"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "Please Remember!: Results of the Projection will be saved to \"" + results +
                         "\" file.\n");
  const std::string lines = folder.Read("x.txt");
  EXPECT_EQ(lines.substr(0, lines.find("\t\t")), "1\t>sp|P68871\tHBB_HU");
  EXPECT_NE(lines.find("\r\n2\t>ENO_CAUCR\tENO_CA\t\t"), std::string::npos) << lines;
  EXPECT_EQ(lines.size() - 2, lines.find("\r\n", lines.find("\r\n") + 2)) << lines;
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "x.fatxt"));
  EXPECT_NE(run.out.find("count: 64\nshown: 64\n"), std::string::npos) << run.out;
}

TEST(BatchPlacingTest, DeclineAnswersTheReminderWithCancel) {
  ScratchFolder folder;
  const std::string added = folder.Write("new.seq", ">a\r\nA\r\nACDE*\r\n");
  const batch_test::BatchRun run = RunWords({"--decline", "place", added});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("Please Remember!: "), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "new.txt"));
}

TEST(BatchPlacingTest, ShowResultsTogglesLikeTheMenuAndStillNeedsItsFile) {
  ScratchFolder folder;
  const std::string results = folder.Write("r.txt", "1\t>a\tA\t\t0.5000\t;0.2500\r\n");
  const batch_test::BatchRun run =
      RunWords({"show-results", results, "status", "show-results", "never-read.txt", "status"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out.find("projected: 1\n"), run.out.rfind("projected: 1\n"));  // once: then hidden
  EXPECT_NE(run.out.find("projected: 1\n"), std::string::npos);

  EXPECT_EQ(RunWords({"show-results"}).status, 2);
  const batch_test::BatchRun missing = RunWords({"show-results", "never-there.txt"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err.rfind("File Error: Cannot read \"never-there.txt\"", 0), 0u) << missing.err;
}

TEST(BatchPlacingTest, ASequenceFileNamedLikeItsResultsIsRefusedWithStatus1) {
  ScratchFolder folder;
  const std::string input = folder.Write("input.txt", ">a\r\nA\r\nACDE*\r\n");
  const batch_test::BatchRun run = RunWords({"place", input});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err.rfind("File Error: Results of the Projection would be saved to", 0), 0u)
      << run.err;
  EXPECT_EQ(folder.Read("input.txt"), ">a\r\nA\r\nACDE*\r\n");
}

// The x and y fields of each row of an export.
std::vector<std::string> Positions(const std::string& csv) {
  std::vector<std::string> positions;
  std::istringstream rows(csv.substr(csv.find('\n') + 1));
  for (std::string row; std::getline(rows, row);) {
    std::vector<std::string> fields;
    std::istringstream cells(row);
    for (std::string cell; std::getline(cells, cell, ',');) fields.push_back(cell);
    positions.push_back(fields.at(23) + "," + fields.at(24));
  }
  return positions;
}

double StatusValue(const std::string& out, const std::string& key) {
  const std::size_t at = out.rfind("\n" + key + ": ");
  return std::strtod(out.c_str() + at + key.size() + 3, nullptr);
}

// Loading a composition file or appending sequences after placing makes a new
// set: placing ends, and the next Continue maps every loaded protein.
TEST(BatchPlacingTest, LoadingASetAfterPlacingEndsItAndContinueMapsTheLoadedSet) {
  ScratchFolder folder;
  const std::string map = folder.Write("map.seq", test_support::ReadSample("proteins64.seq"));
  const std::string added = folder.Write("new.seq", test_support::ReadSample("new_sequences.seq"));
  std::string aac = "19\r\n";
  for (int i = 0; i < 20; ++i) {
    aac += "AAC" + std::to_string(i + 10) + " ";
    for (int k = 0; k < 20; ++k) aac += k == i ? " 0.4" : (k == (i * 7) % 20 ? " 0.3" : " 0.0");
    aac += " 150\r\n";
  }
  folder.Write("x.aac", aac);
  folder.Write("more.seq", ">m\r\nMORE\r\nWWWWKKKKCCCC*\r\n");
  struct Case {
    std::vector<std::string> load;
    std::size_t proteins;
  };
  for (const Case& c :
       std::vector<Case>{{{"open-seqinfo", "x.aac"}, 20}, {{"append-seq", "more.seq"}, 65}}) {
    SCOPED_TRACE(c.load[0]);
    std::vector<std::string> words = {"open-seq", map,        "settings", "20",
                                      "0.3",      "continue", "place",    added};
    words.insert(words.end(), c.load.begin(), c.load.end());
    words.insert(words.end(), {"export-csv", "before.csv", "continue", "export-csv", "after.csv",
                               "status", "plot", "after.svg"});
    const batch_test::BatchRun run = RunWords(words);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> before = Positions(folder.Read("before.csv"));
    const std::vector<std::string> after = Positions(folder.Read("after.csv"));
    ASSERT_EQ(before.size(), c.proteins);
    ASSERT_EQ(after.size(), c.proteins);
    for (std::size_t i = 0; i < c.proteins; ++i)
      EXPECT_NE(after[i], before[i]) << "protein " << i + 1;
    EXPECT_LT(StatusValue(run.out, "error"), StatusValue(run.out, "previous-error")) << run.out;
    // The figure shows no sequence being placed: its diamond is the figure's
    // only path.
    EXPECT_EQ(folder.Read("after.svg").find("<path"), std::string::npos);
  }
}

}  // namespace
