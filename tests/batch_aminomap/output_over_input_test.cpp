#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "batch_run.h"
#include "support/samples.h"

namespace {

using batch_test::RunWords;
using batch_test::ScratchFolder;

// Every file under the folder with its bytes (through links), and every
// name, so that a file written, removed or replaced is seen.
std::map<std::string, std::string> FolderContents(const ScratchFolder& folder) {
  std::map<std::string, std::string> contents;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path())) {
    const std::string name = std::filesystem::relative(entry.path(), folder.path()).string();
    contents[name] = entry.is_regular_file() ? folder.Read(name) : std::string("(folder)");
  }
  return contents;
}

// A session folder: the sequences, a map saved from them, links to the
// sequence file, and an empty output folder.
void MakeSessionFiles(const ScratchFolder& folder) {
  folder.Write("keep.fasta", test_support::ReadSample("proteins64.fasta"));
  folder.Write("new.seq", test_support::ReadSample("new_sequences.seq"));
  folder.Write("families.csv", test_support::ReadSample("proteins64_families.csv"));
  std::filesystem::create_symlink("keep.fasta", folder.path() / "soft.csv");
  std::filesystem::create_hard_link(folder.path() / "keep.fasta", folder.path() / "hard.csv");
  std::filesystem::create_directories(folder.path() / "out");
}

struct RefusedCase {
  const char* what;
  std::vector<std::string> words;
  const char* message;
};

// Whatever the command that reads and the one that writes, and whichever
// comes first, nothing runs: no input is touched, no error.txt or other
// file is written, and the session exits 1 with one line.
TEST(BatchOutputOverInputTest, AnOutputThatIsAnInputRefusesTheWholeSessionBeforeItRuns) {
  const std::vector<RefusedCase> cases = {
      {"export-csv over the sequences",
       {"open-seq", "keep.fasta", "settings", "5", "0.3", "continue", "export-csv", "keep.fasta"},
       R"("keep.fasta" is the input "keep.fasta")"},
      {"through a symbolic link",
       {"open-seq", "keep.fasta", "settings", "5", "0.3", "continue", "export-csv", "soft.csv"},
       R"("soft.csv" is the input "keep.fasta")"},
      {"through a hard link",
       {"open-seq", "keep.fasta", "settings", "5", "0.3", "continue", "export-csv", "hard.csv"},
       R"("hard.csv" is the input "keep.fasta")"},
      {"another spelling, with an output folder",
       {"-o", "out", "open-seq", "./keep.fasta", "continue", "export-csv", "out/../keep.fasta"},
       R"("out/../keep.fasta" is the input "./keep.fasta")"},
      {"a reader after the writer",
       {"open-seq", "keep.fasta", "export-csv", "families.csv", "metadata", "families.csv",
        "length"},
       R"("families.csv" is the input "families.csv")"},
      {"append-seq",
       {"open-seq", "new.seq", "append-seq", "hard.csv", "export-csv", "keep.fasta"},
       R"("keep.fasta" is the input "hard.csv")"},
      {"place's sequence file",
       {"open-seq", "keep.fasta", "continue", "place", "new.seq", "export-csv", "new.seq"},
       R"("new.seq" is the input "new.seq")"},
      {"groups",
       {"groups", "families.csv", "open-seq", "keep.fasta", "export-csv", "families.csv"},
       R"("families.csv" is the input "families.csv")"},
  };
  for (const RefusedCase& refused : cases) {
    SCOPED_TRACE(refused.what);
    ScratchFolder folder;
    MakeSessionFiles(folder);
    const std::map<std::string, std::string> before = FolderContents(folder);

    const batch_test::BatchRun run = RunWords(refused.words);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, std::string("File Error: ") + refused.message +
                           " of this session: nothing was run.\n");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(FolderContents(folder), before);
  }
}

// The pictures are outputs as export-csv is, and a map or a results file
// opened is an input as the sequences are.
TEST(BatchOutputOverInputTest, PicturesOverMapsAndResultsFilesAreRefusedToo) {
  ScratchFolder folder;
  MakeSessionFiles(folder);
  ASSERT_EQ(RunWords({"open-seq", "keep.fasta", "settings", "5", "0.3", "continue", "save-map",
                      "m.map", "place", "new.seq"})
                .status,
            0);
  std::filesystem::rename(folder.path() / "m.map", folder.path() / "m.svg");
  std::filesystem::rename(folder.path() / "new.txt", folder.path() / "new.png");
  const std::map<std::string, std::string> before = FolderContents(folder);
  for (const std::vector<std::string>& words :
       {std::vector<std::string>{"open-map", "m.svg", "plot", "m.svg"},
        {"open-map", "m.svg", "render", "m.svg"},
        {"open-seq", "keep.fasta", "continue", "plot-errors", "m.svg", "open-map", "m.svg"},
        {"open-seq", "keep.fasta", "show-results", "new.png", "render", "new.png"}}) {
    SCOPED_TRACE(words[2] + " " + words[3]);
    const batch_test::BatchRun run = RunWords(words);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("of this session: nothing was run."), std::string::npos) << run.err;
    EXPECT_EQ(FolderContents(folder), before);
  }
}

// The window's own Save over the map it opened asks, as the window does, and
// replaces it; an output that is only a copy of an input, standard output,
// and a file no command reads are written as before.
TEST(BatchOutputOverInputTest, SavesOverTheOpenedMapCopiesAndOtherOutputsRunAsBefore) {
  ScratchFolder folder;
  MakeSessionFiles(folder);
  ASSERT_EQ(
      RunWords({"open-seq", "keep.fasta", "settings", "5", "0.3", "continue", "save-map", "m.map"})
          .status,
      0);
  std::filesystem::remove(folder.path() / "m.txt");
  ASSERT_EQ(RunWords({"open-map", "m.map", "save-map", "elsewhere.map"}).status, 0);

  const batch_test::BatchRun resaved = RunWords({"open-map", "m.map", "save-map", "m.map"});
  EXPECT_EQ(resaved.status, 0) << resaved.err;
  EXPECT_EQ(resaved.err.find("nothing was run"), std::string::npos) << resaved.err;
  EXPECT_TRUE(folder.Read("m.map") == folder.Read("elsewhere.map"));
  EXPECT_EQ(folder.Read("m.txt"), folder.Read("elsewhere.txt"));

  const std::string sequences = folder.Read("keep.fasta");
  folder.Write("copy.fasta", sequences);
  const batch_test::BatchRun exported = RunWords(
      {"open-seq", "keep.fasta", "export-csv", "copy.fasta", "export-csv", "-", "plot", "map.svg"});
  EXPECT_EQ(exported.status, 0) << exported.err;
  EXPECT_EQ(folder.Read("keep.fasta"), sequences);
  EXPECT_EQ(folder.Read("copy.fasta"), exported.out);
  EXPECT_EQ(exported.out.rfind("number,name,residues,", 0), 0u);
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "map.svg"));
}

}  // namespace
