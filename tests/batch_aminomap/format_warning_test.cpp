/*
 * Checks when reading a sequence file warns that it may be in another format than its name says.
 * Each file is opened and appended, and some are placed as well; the read must succeed either way,
 * with the warning on standard error only where it is due. Warning builds the full expected text,
 * so any change to the program's wording has to be made there too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "batch_run.h"

namespace {

using batch_test::RunWords;
using batch_test::ScratchFolder;

std::string Warning(const std::string& file) {
  return "File Warning: \"" + file +
         "\" is read in the program's own sequence format by its name, but no line of it holds "
         "\"*\", which ends each entry there: its entries run on into one another. A FASTA file is "
         "read as FASTA by the name *.fasta, *.fa, *.faa or *.fas.\n";
}

// Files are read as their names call for, as before; one read in the own
// format whose entries never end as that format ends them is named in a
// warning, and read all the same.
TEST(BatchFormatWarningTest, OwnFormatReadsWithoutAnyEndAreNamed) {
  ScratchFolder folder;
  const std::string fasta = ">sp|P1|A_HUMAN first\nMKVLAACDEF\nGHIK\n>b\nWWYYKL\n";
  // A single "*" anywhere is enough to keep the warning away, as in one_ended.seq, and names read
  // as FASTA never bring it, with or without a "*".
  const struct {
    std::string file;
    std::string bytes;
    bool warned;
  } cases[] = {
      {"fasta.pep", fasta, true},
      {"fasta.txt", fasta, true},
      {"no_star.seq", ">h1\nN1\nACDE\n>h2\nN2\nWW\n", true},
      {"proper.seq", ">h1\nN1\nACDE*\n>h2\nN2\nWW*\n", false},
      {"one_ended.seq", ">h1\nN1\nACDE\n>h2\nN2\nWW*\n", false},
      {"fasta.fasta", fasta, false},
      {"fasta_stops.faa", ">a\nMKV*\n>b\nWW\n", false},
  };
  for (const auto& c : cases) {
    const std::string path = folder.Write(c.file, c.bytes);
    const std::string expected = c.warned ? Warning(path) : "";
    for (const char* command : {"open-seq", "append-seq"}) {
      const batch_test::BatchRun warned = RunWords({command, path, "export-csv", "-"});
      EXPECT_EQ(warned.status, 0) << c.file << " " << command;
      EXPECT_EQ(warned.err, expected) << c.file << " " << command;
      // If the first line feed were also the last character, the export would hold its header
      // alone.
      EXPECT_NE(warned.out.find('\n'), warned.out.size() - 1) << "no entry read";
    }
  }
  // Placing reads its sequences as opening does.
  const std::string map = folder.Write("map.seq", ">h1\nN1\nACDE*\n>h2\nN2\nWWKL*\n>h3\nN3\nGG*\n");
  // The map's own entries all end in "*", so a warning can only come from the placed file.
  for (const auto& c : {cases[0], cases[2], cases[3]}) {
    const std::string path = (folder.path() / c.file).string();
    const batch_test::BatchRun placed =
        RunWords({"open-seq", map, "settings", "5", "0.3", "continue", "place", path});
    EXPECT_EQ(placed.status, 0) << c.file;
    // Swaps a three-letter extension, so "fasta.pep" gives "fasta.txt"; "fasta.txt" itself would
    // give its own name and is not among the cases placed.
    const std::string results = path.substr(0, path.size() - 3) + "txt";
    EXPECT_EQ(placed.err, (c.warned ? Warning(path) : "") +
                              "Please Remember!: Results of the Projection will be saved to \"" +
                              results + "\" file.\n")
        << c.file;
  }
}

}  // namespace
