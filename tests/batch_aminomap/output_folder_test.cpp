#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "batch_run.h"
#include "support/samples.h"

namespace {

using batch_test::RunWords;
using batch_test::ScratchFolder;

// The same session with and without an output folder writes the same bytes:
// error.txt moves from the current directory, and the results file from
// beside its sequence file, into the folder; nothing else moves.
TEST(BatchOutputFolderTest, ErrorFileAndResultsGoIntoTheFolderAndNothingElseMoves) {
  ScratchFolder folder;
  std::filesystem::create_directories(folder.path() / "in");
  std::filesystem::create_directories(folder.path() / "out");
  folder.Write("in/map.seq", test_support::ReadSample("proteins64.seq"));
  folder.Write("in/new.seq", test_support::ReadSample("new_sequences.seq"));
  const std::vector<std::string> session = {"open-seq",   "in/map.seq", "settings", "5",
                                            "0.3",        "continue",   "place",    "in/new.seq",
                                            "export-csv", "here.csv",   "save-map", "in/x.map"};

  const batch_test::BatchRun plain = RunWords(session);
  ASSERT_EQ(plain.status, 0) << plain.err;
  const std::string errors = folder.Read("error.txt");
  const std::string results = folder.Read("in/new.txt");
  const std::string exported = folder.Read("here.csv");
  std::filesystem::remove(folder.path() / "error.txt");
  std::filesystem::remove(folder.path() / "in/new.txt");
  std::filesystem::remove(folder.path() / "in/x.map");
  std::filesystem::remove(folder.path() / "in/x.txt");

  for (const char* spelling : {"-o", "--output-dir"}) {
    SCOPED_TRACE(spelling);
    std::vector<std::string> words = {spelling, "out"};
    words.insert(words.end(), session.begin(), session.end());
    const batch_test::BatchRun run = RunWords(words);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(
        run.err,
        "Please Remember!: Results of the Projection will be saved to \"out/new.txt\" file.\n");
    EXPECT_EQ(folder.Read("out/error.txt"), errors);
    EXPECT_EQ(folder.Read("out/new.txt"), results);
    EXPECT_EQ(folder.Read("here.csv"), exported);  // a file the command names stays where named
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "in/x.txt"));  // the map's listing too
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "error.txt"));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "in/new.txt"));
    for (const char* written : {"out/new.txt", "in/x.map", "in/x.txt"})
      std::filesystem::remove(folder.path() / written);
  }
  // The folder takes the results name the sequence file would have had
  // beside it: a FASTA file's extension is replaced.
  folder.Write("in/more.fa",
               ">sp|P69905|HBA_HUMAN\nVLSPADKTNVKAAWGKVGAHAGEYGAEALERMFLSFPTTKTYFPHF\n");
  const batch_test::BatchRun fasta =
      RunWords({"--output-dir=out", "open-seq", "in/map.seq", "place", "in/more.fa"});
  ASSERT_EQ(fasta.status, 0) << fasta.err;
  EXPECT_EQ(folder.Read("out/more.txt").rfind("1\t>sp|P69905\tHBA_HU\t\t", 0), 0u);
}

TEST(BatchOutputFolderTest, InputAndResultsAreTheSameFileOnlyWhenTheFolderMakesThemSo) {
  ScratchFolder folder;
  std::filesystem::create_directories(folder.path() / "a");
  std::filesystem::create_directories(folder.path() / "b");
  const std::string entry = ">a\r\nA\r\nACDE*\r\n";
  folder.Write("a/new.txt", entry);
  // The results of a/new.txt would be the file itself in a/, not in b/.
  const batch_test::BatchRun refused = RunWords({"-o", "a", "place", "a/new.txt"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(
      refused.err.rfind("File Error: Results of the Projection would be saved to \"a/new.txt\"", 0),
      0u)
      << refused.err;
  EXPECT_EQ(folder.Read("a/new.txt"), entry);

  const batch_test::BatchRun placed = RunWords({"-o", "b", "place", "a/new.txt"});
  EXPECT_EQ(placed.status, 0) << placed.err;
  EXPECT_EQ(folder.Read("a/new.txt"), entry);
  EXPECT_EQ(folder.Read("b/new.txt").rfind("1\t>a\tA\t\t", 0), 0u);
}

TEST(BatchOutputFolderTest, AFolderThatIsNotThereOrNoFolderIsRefusedBeforeAnythingRuns) {
  ScratchFolder folder;
  folder.Write("plain", "x");
  const struct {
    std::vector<std::string> option;
    std::string message;
  } cases[] = {
      {{"-o", "missing"},
       "aminomap-batch: --output-dir \"missing\" cannot be used: No such file or directory\n"},
      {{"-o", "plain"}, "aminomap-batch: --output-dir \"plain\" cannot be used: Not a directory\n"},
      {{"-o", "plain/x"},
       "aminomap-batch: --output-dir \"plain/x\" cannot be used: Not a directory\n"},
      {{"--output-dir=", "new"},
       "aminomap-batch: --output-dir needs a folder, not an empty name\n"},
      {{"--output-dir"}, "aminomap-batch: --output-dir needs DIR\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    std::vector<std::string> words = c.option;
    if (words.size() == 2) words.insert(words.end(), {"new", "continue", "export-csv", "x.csv"});
    const batch_test::BatchRun run = RunWords(words);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err.substr(0, c.message.size()), c.message);
    EXPECT_EQ(run.err.find("usage: aminomap-batch [--decline] [--keep-going] [-o DIR] COMMAND"),
              c.message.size());
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "x.csv"));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "error.txt"));
  }
}

TEST(BatchOutputFolderTest, AnErrorFileThatCannotBeWrittenInTheFolderIsNamedThere) {
  ScratchFolder folder;
  std::filesystem::create_directories(folder.path() / "out" / "error.txt");
  const batch_test::BatchRun run = RunWords({"-o", "out", "new", "continue"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "File Error: Cannot write \"" +
                         (folder.path() / "out" / "error.txt").string() + "\": Is a directory.\n");
}

}  // namespace
