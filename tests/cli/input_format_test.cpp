/*
 * Runs aminomap-cli as a child process on inputs whose names and contents disagree, and checks
 * that the content decides how they are read unless --format says otherwise. The fixture turns a
 * compose run into a single string, the table or the complaint, so that success and refusal are
 * compared in the same way. The tests first make reference tables from plainly named files, then
 * expect the same bytes under other names, through gzip, pipes and earlier output tables. The last
 * test covers --format, including the values and commands that refuse it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli_run.h"
#include "support/gzip_bytes.h"
#include "support/samples.h"
#include "support/scratch_folder.h"

namespace {

// Entries with UniProt headers, a masked run and lines of two widths.
const std::string kFasta =
    ">sp|P69905|HBA_HUMAN Hemoglobin subunit alpha OS=Homo sapiens OX=9606 GN=HBA1 PE=1 SV=2\n"
    "MVLSPADKTNVKAAWGKVGAHAGEYGAEALERMFLSFPTTKTYFPHF\n"
    "DLSHGSAQVKGHGKKVADALTNAVAHVDDMPNALSALSDLHAHKL\n"
    ">tr|Q0|Q0_X two words\n"
    "MKVLWWAC\n"
    ">plain\n"
    "acdefGHIK\n";

// Begins with a colon because the name of the input, as the program shows it, is put in front:
// "notes.txt" or "standard input", for example.
const std::string kNeither =
    ": the file is neither FASTA, the program's own sequence format nor a composition or map "
    "table: no line of it holds \">\" and its first is no CSV header with the columns A to Y\n";

// GoogleTest builds a new fixture object for each test, so folder_ starts afresh in each one,
// while all the runs within one test share its files.
class InputFormatTest : public testing::Test {
 protected:
  // The run of aminomap-cli in the folder; stdin bytes through a pipe.
  test_support::ProgramRun Run(const std::vector<std::string>& arguments,
                               const std::string& input = "") const {
    return test_support::RunChild(AMINOMAP_CLI_PROGRAM, arguments,
                                  {.input = input, .folder = folder_.path()});
  }
  // The table compose wrote of the input named, or what it said.
  std::string Compose(const std::string& input, const std::string& bytes = "") const {
    // Removes the table of an earlier call first, so that a run that writes nothing cannot pass
    // with old bytes. Whoever needs a table after the next call must rename it or keep the
    // returned string.
    std::filesystem::remove(folder_.path() / "out.csv");
    const test_support::ProgramRun run = Run({"compose", input, "-o", "out.csv"}, bytes);
    return Outcome(run);
  }
  // The same, the input a pipe named /dev/fd/3, as process substitution
  // gives it.
  std::string ComposeThroughFd(const std::string& bytes) const {
    std::filesystem::remove(folder_.path() / "out.csv");
    // The program path arrives as $0, so the shell does not have to quote it. 3<&0 makes
    // descriptor 3 a copy of the piped standard input, and exec puts the program in place of the
    // shell, so the status is the program's own.
    return Outcome(test_support::RunChild(
        "sh", {"-c", "exec \"$0\" compose /dev/fd/3 -o out.csv 3<&0", AMINOMAP_CLI_PROGRAM},
        {.input = bytes, .folder = folder_.path()}));
  }
  // Gives the table only when the status is 0 and nothing was said. A run that warns but succeeds
  // comes back as "status 0, written: ..." and so fails a comparison with a table; a refusal that
  // still left a file differs from a plain "status 1: ..." by the same word.
  std::string Outcome(const test_support::ProgramRun& run) const {
    if (run.status == 0 && run.err.empty()) return folder_.Read("out.csv");
    const bool written = std::filesystem::exists(folder_.path() / "out.csv");
    return "status " + std::to_string(run.status) + (written ? ", written: " : ": ") + run.err;
  }

  test_support::ScratchFolder folder_;
};

TEST_F(InputFormatTest, EveryInputIsReadForWhatItsContentIsWhateverItsName) {
  // What each content gives read by the name rule that fits it.
  const std::string own = test_support::ReadSample("proteins64.seq");
  folder_.Write("ref.fasta", kFasta);
  folder_.Write("ref.seq", own);
  const std::string fastaTable = Compose("ref.fasta");
  const std::string ownTable = Compose("ref.seq");
  // Stops here if a reference is not a table: Compose returns the complaint as text, and later
  // cases could otherwise match one failure against another.
  ASSERT_EQ(fastaTable.rfind("id,description,", 0), 0u) << fastaTable;
  ASSERT_EQ(ownTable.rfind("id,description,", 0), 0u) << ownTable;
  ASSERT_EQ(Run({"map", "ref.fasta", "-o", "map.csv", "--quiet"}).status, 0);
  const std::string mapTable = folder_.Read("map.csv");
  const std::string text = "Proteins of the run\nsee the FASTA file\n";

  const struct {
    const char* what;
    std::string bytes;
    std::vector<std::string> names;
    std::string table;  // empty: refused
  } cases[] = {
      {"FASTA",
       kFasta,
       {"x.fasta", "x.fa", "x.faa", "x.fas", "x.pep", "x.fna", "x.aa", "x.fsa", "x.txt", "x"},
       fastaTable},
      {"FASTA after a byte-order mark and blank lines",
       "\xEF\xBB\xBF\n\n" + kFasta,
       {"x.pep", "x"},
       fastaTable},
      {"own format", own, {"x.seq", "x.txt", "x"}, ownTable},
      {"compose's table", fastaTable, {"comp.csv", "comp.txt", "comp"}, fastaTable},
      {"map's table", mapTable, {"map2.csv", "map2"}, fastaTable},
      {"plain text", text, {"notes.fasta", "notes.txt"}, ""},
      {"a CSV without fractions", "id,x,y\na,1,2\n", {"positions.csv"}, ""},
  };
  // Each content runs twice, plain and gzipped, under all its names and then through three
  // nameless routes. With gzip, "x.pep" becomes "x.pep.gz", while the expected table stays the
  // same.
  for (const auto& c : cases) {
    for (const bool gzip : {false, true}) {
      const std::string bytes = gzip ? test_support::GzipBytes(c.bytes) : c.bytes;
      const auto expect = [&](const std::string& how, const std::string& shown,
                              const std::string& got) {
        // For refused content the expected text has no ", written" in it, so the comparison also
        // proves that no out.csv was left behind.
        const std::string expected =
            c.table.empty() ? "status 1: aminomap-cli: " + shown + kNeither : c.table;
        EXPECT_EQ(got, expected) << c.what << (gzip ? ", gzip, " : ", ") << how;
      };
      for (const std::string& plain : c.names) {
        const std::string name = gzip ? plain + ".gz" : plain;
        folder_.Write(name, bytes);
        expect(name, name, Compose(name));
      }
      expect("standard input", "standard input", Compose("-", bytes));
      expect("/dev/stdin", "/dev/stdin", Compose("/dev/stdin", bytes));
      expect("/dev/fd/3", "/dev/fd/3", ComposeThroughFd(bytes));
    }
  }
}

// A table stands for the entries it was made of: map and place give the
// same bytes from it as from the FASTA file.
TEST_F(InputFormatTest, MapAndPlaceTakeATableAsTheirEntries) {
  folder_.Write("in.pep", kFasta + test_support::ReadSample("proteins64.fasta"));
  ASSERT_EQ(Compose("in.pep").rfind("id,", 0), 0u);
  // Moved away from out.csv, which the next Compose deletes; the table is needed as an input down
  // to the end of the test.
  std::filesystem::rename(folder_.path() / "out.csv", folder_.path() / "comp.csv");
  folder_.Write("comp.csv.gz", test_support::GzipBytes(folder_.Read("comp.csv")));
  // in.pep has to come first: its turn writes in.pep.map.csv, the map on which all three inputs
  // are then placed.
  for (const std::string input : {"in.pep", "comp.csv", "comp.csv.gz"}) {
    // The fixed seed lets the maps be compared byte for byte, here and in the repeat from the map
    // table below.
    ASSERT_EQ(Run({"map", input, "-o", input + ".map.csv", "--quiet", "--seed", "3"}).err, "");
    ASSERT_EQ(Run({"place", "in.pep.map.csv", input, "-o", input + ".placed.csv"}).err, "");
  }
  const std::string map = folder_.Read("in.pep.map.csv");
  EXPECT_EQ(folder_.Read("comp.csv.map.csv"), map);
  EXPECT_EQ(folder_.Read("comp.csv.gz.map.csv"), map);
  const std::string placed = folder_.Read("in.pep.placed.csv");
  EXPECT_EQ(folder_.Read("comp.csv.placed.csv"), placed);
  EXPECT_EQ(folder_.Read("comp.csv.gz.placed.csv"), placed);
  // A map table is a table of its entries too.
  EXPECT_EQ(Run({"map", "in.pep.map.csv", "-o", "again.csv", "--quiet", "--seed", "3"}).err, "");
  EXPECT_EQ(folder_.Read("again.csv"), map);
  // Inputs of different formats in one run.
  folder_.Write("one.fasta", kFasta);
  EXPECT_EQ(Run({"compose", "one.fasta", "comp.csv", "-o", "both.csv"}).err, "");
  const std::string comp = folder_.Read("comp.csv");
  const std::string first = Compose("one.fasta");
  // Both tables have a header but the joint one has it once, so the second is appended from the
  // byte after its first newline.
  EXPECT_EQ(folder_.Read("both.csv"), first + comp.substr(comp.find('\n') + 1));
}

TEST_F(InputFormatTest, FormatSaysHowToReadWhateverTheContent) {
  folder_.Write("x.pep", kFasta);
  folder_.Write("x.fasta", kFasta);
  const std::string fastaTable = Compose("x.fasta");
  for (const char* format : {"--format=fasta", "--format=auto"}) {
    EXPECT_EQ(Run({"compose", "x.pep", "-o", "out.csv", format}).err, "") << format;
    EXPECT_EQ(folder_.Read("out.csv"), fastaTable) << format;
  }
  // FASTA read as the own format: one entry named by its first sequence line.
  EXPECT_EQ(Run({"compose", "--format", "own", "x.fasta", "-o", "own.csv"}).err, "");
  const std::string own = folder_.Read("own.csv");
  const std::string row = own.substr(own.find('\n') + 1);
  EXPECT_EQ(row.rfind("MVLSPADKTNVKAAWGKVGAHAGEYGAEALERMFLSFPTTKTYFPHF,", 0), 0u) << own;
  // The only newline is the last byte, so there is exactly one row below the header.
  EXPECT_EQ(row.find('\n'), row.size() - 1) << own;

  // No m.csv exists in this test, so the complaint about the map shows that place accepts --format
  // table and gets as far as reading files.
  const test_support::ProgramRun table =
      Run({"place", "m.csv", "x.pep", "-o", "p.csv", "--format", "table"});
  EXPECT_EQ(table.status, 1);
  EXPECT_EQ(table.err, "aminomap-cli: m.csv: cannot read: No such file or directory\n");
  const test_support::ProgramRun asTable =
      Run({"map", "--format", "table", "x.pep", "-o", "m.csv"});
  EXPECT_EQ(asTable.status, 1);
  EXPECT_EQ(asTable.err, "aminomap-cli: x.pep:1: the header has no column \"A\"\n");

  // A bad option value is a usage error with status 2, unlike the status 1 of unreadable input.
  // Only the first line of the message is compared.
  const test_support::ProgramRun bad =
      Run({"compose", "x.pep", "-o", "out.csv", "--format", "csv"});
  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(bad.err.substr(0, bad.err.find('\n') + 1),
            "aminomap-cli: --format takes fasta, own, table or auto, not \"csv\"\n");
  EXPECT_EQ(Run({"plot", "m.csv", "-o", "f.svg", "--format", "own"}).status, 2);
}

}  // namespace
