#include <gtest/gtest.h>

#include <filesystem>
#include <string>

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

}  // namespace
