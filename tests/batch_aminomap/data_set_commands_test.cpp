#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <string>

#include "batch_run.h"
#include "core/data_set.h"
#include "core/numeric.h"
#include "core/position_generator.h"
#include "support/gzip_bytes.h"

namespace {

using batch_test::RunWords;
using batch_test::ScratchFolder;

constexpr const char* kHeader =
    "number,name,residues,A,C,D,E,F,G,H,I,K,L,M,N,P,Q,R,S,T,V,W,Y,x,y,description,accession,"
    "entry_name,organism,taxon,gene,id\n";

std::string Shortest(double value) {
  char buffer[32];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

// The row the export must give for a protein up to its position, counted
// here letter by letter.
std::string ExpectedRow(int number, const std::string& name, const std::string& sequence, double x,
                        double y) {
  int counts[20] = {};
  int residues = 0;
  for (const char c : sequence) {
    const std::size_t k = core::AminoAlphabet.find(c);
    if (k == std::string_view::npos) continue;
    ++counts[k];
    ++residues;
  }
  std::string row = std::to_string(number) + ",\"" + name + "\"," + Shortest(residues);
  for (const int count : counts)
    row += ',' + Shortest(core::Real6::Round(static_cast<long double>(count) / residues));
  return row + ',' + Shortest(x) + ',' + Shortest(y);
}

// The columns after the position of an entry of the program's own format:
// no description, so no UniProt fields; the header's first word as its id.
std::string OwnFormatTail(const std::string& identifier) {
  return ",,,,,,,\"" + identifier + "\"\n";
}

// Positions after start-up and one open: the second scatter of all slots.
std::vector<std::pair<double, double>> PositionsAfterOneOpen() {
  core::PositionGenerator generator;
  for (int i = 0; i < 2 * core::kSlotCount; ++i) generator.Next();
  std::vector<std::pair<double, double>> positions;
  for (int slot = 0; slot < core::kSlotCount; ++slot) {
    const double x = core::Real6::Round(generator.Next());
    positions.emplace_back(x, core::Real6::Round(generator.Next()));
  }
  return positions;
}

const std::string kGlobin =
    "VLSPADKTNVKAAWGKVGAHAGEYGAEALERMFLSFPTTKTYFPHFDLSHGSAQVKGHGKKVADALTNAVAHVDDMPNALSALSDLHAHKL";
const std::string kLysozyme = "KVFGRCELAAAMKRHGLDNYRGYSLGNWVCAAKFESNFNTQATNRNTDGSTDYGILQINSRWW";

std::string TwoEntries(const std::string& end) {
  return ">P1;HBA\x20human alpha" + end + "HBA_HUMAN" + end + kGlobin.substr(0, 40) + end +
         kGlobin.substr(40) + "*" + end + ">P1;LYS" + end + "LYSC" + end + kLysozyme + "*" + end;
}

TEST(BatchDataSetTest, OpenedSequencesExportTheirCountsAndStartPositions) {
  ScratchFolder folder;
  const std::string file = folder.Write("two.seq", TwoEntries("\r\n"));
  const batch_test::BatchRun run = RunWords({"open-seq", file, "export-csv", "-"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const auto positions = PositionsAfterOneOpen();
  EXPECT_EQ(run.out,
            kHeader + ExpectedRow(1, "HBA_HU", kGlobin, positions[0].first, positions[0].second) +
                OwnFormatTail("P1;HBA") +
                ExpectedRow(2, "LYSC", kLysozyme, positions[1].first, positions[1].second) +
                OwnFormatTail("P1;LYS"));
}

TEST(BatchDataSetTest, LineEndsAndOneLineSequencesGiveTheSameExport) {
  ScratchFolder folder;
  const std::string reference =
      RunWords({"open-seq", folder.Write("crlf.seq", TwoEntries("\r\n")), "export-csv", "-"}).out;
  const std::string oneLine =
      ">P1;HBA\r\nHBA_HUMAN\r\n" + kGlobin + "*\r\n>P1;LYS\r\nLYSC\r\n" + kLysozyme + "*\r\n";
  for (const std::string& bytes : {TwoEntries("\n"), TwoEntries("\r"), oneLine}) {
    const batch_test::BatchRun run =
        RunWords({"open-seq", folder.Write("other.seq", bytes), "export-csv", "-"});
    EXPECT_EQ(run.out, reference) << bytes;
  }
}

std::string ManyEntries(int n) {
  std::string file;
  for (int i = 0; i < n; ++i) file += ">e\r\nP" + std::to_string(i) + "\r\nACDW*\r\n";
  return file;
}

TEST(BatchDataSetTest, MoreThanFitLoads240AndSaysSo) {
  ScratchFolder folder;
  const batch_test::BatchRun run =
      RunWords({"open-seq", folder.Write("many.seq", ManyEntries(250)), "status"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "Error: Too many sequences in \"" + folder.path().string() +
                         "/many.seq\": only the first 240 of its entries were loaded (a set "
                         "holds 240).\n");
  EXPECT_EQ(run.out.substr(0, 22), "count: 240\nshown: 240\n");
}

TEST(BatchDataSetTest, AppendingKeepsTheMappedPositionsAndStopsAtTheCapacity) {
  ScratchFolder folder;
  const batch_test::BatchRun run =
      RunWords({"open-seq", folder.Write("a.seq", ManyEntries(238)), "export-csv", "before.csv",
                "append-seq", folder.Write("b.seq", ManyEntries(5)), "export-csv", "after.csv"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "Error: Too many sequences in \"" + folder.path().string() +
                         "/b.seq\": only the first 2 of its entries were loaded (a set holds "
                         "240).\n");
  const std::string before = folder.Read("before.csv");
  const std::string after = folder.Read("after.csv");
  EXPECT_EQ(after.substr(0, before.size()), before);  // the first 238 rows are unchanged
  EXPECT_EQ(std::count(after.begin(), after.end(), '\n'), 241);
}

TEST(BatchDataSetTest, AppendingToAFullSetLoadsNoneOfTheFileAndSaysSo) {
  ScratchFolder folder;
  const batch_test::BatchRun run =
      RunWords({"open-seq", folder.Write("a.seq", ManyEntries(240)), "append-seq",
                folder.Write("b\n.seq", ManyEntries(1)), "status"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "Error: Too many sequences in \"" + folder.path().string() +
                         "/b\\n.seq\": none of its entries was loaded (a set holds 240).\n");
  EXPECT_EQ(run.out.substr(0, 22), "count: 240\nshown: 240\n");
}

// A file in which no entry is found would empty the set, or add nothing,
// without a word: opening and appending refuse it and keep the set, its
// positions and the title's file name.
TEST(BatchDataSetTest, AFileWithoutEntriesIsRefusedAndTheSetStays) {
  ScratchFolder folder;
  const std::string good = folder.Write("good.seq", TwoEntries("\r\n"));
  struct Case {
    std::string file;
    std::string bytes;
    std::string reason;
  };
  const std::string own = "no line before its last holds \">\"";
  const std::string fasta = "no line begins with \">\"";
  const batch_test::BatchRun reference = RunWords({"open-seq", good, "export-csv", "-"});
  // A gzip file is expanded first: what it holds must hold entries.
  const std::string gzip = test_support::GzipBytes(std::string("\0\x01\x02>\xff", 5));
  for (const Case& c : std::vector<Case>{
           {"empty.seq", "", own},
           {"text.seq", "ACDEFGHIK*\r\nno header\r\n", own},
           {"last.seq", "x\r\n>a header on the last line\r\n", own},
           {"x.seq.gz", gzip, own},
           {"x.fasta.gz", gzip, fasta},
           {"empty.fasta", "", fasta},
           {"text.fa", "ACDE\nWWWW\n", fasta},
           {"inner.faa", "text >not at the start\n", fasta},
           {"binary.fas", std::string("\0\x01\x02>\xff", 5), fasta},
       }) {
    folder.Write(c.file, c.bytes);
    for (const char* command : {"open-seq", "append-seq"}) {
      const batch_test::BatchRun run = RunWords({"--keep-going", "open-seq", good, command, c.file,
                                                 "export-csv", "-", "continue", "status"});
      EXPECT_EQ(run.status, 1) << c.file << " " << command;
      EXPECT_EQ(run.err, "File Error: \"" + c.file + "\" holds no sequence entries (" + c.reason +
                             "); the set stays as it was.\n")
          << c.file << " " << command;
      // The export is the set as it was; a later run still maps its two proteins.
      EXPECT_EQ(run.out.substr(0, reference.out.size()), reference.out) << c.file << " " << command;
      EXPECT_EQ(run.out.substr(reference.out.size(), 41),
                "count: 2\nshown: 2\niterations: 50\nprevious")
          << c.file << " " << command;
    }
  }
}

TEST(BatchDataSetTest, AFileThatCannotBeReadFailsAndLosesNothing) {
  ScratchFolder folder;
  const std::string good = folder.Write("good.seq", TwoEntries("\r\n"));
  const std::string missing = (folder.path() / "missing.seq").string();
  const batch_test::BatchRun reference = RunWords({"open-seq", good, "export-csv", "-", "status"});
  for (const char* command : {"open-seq", "append-seq"}) {
    const batch_test::BatchRun run =
        RunWords({"--keep-going", "open-seq", good, command, missing, "export-csv", "-", "status"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "File Error: Cannot read \"" + missing + "\": No such file or directory.\n");
    EXPECT_EQ(run.out, reference.out);
  }
  const batch_test::BatchRun stopped = RunWords({"open-seq", missing, "status"});
  EXPECT_EQ(stopped.status, 1);
  EXPECT_EQ(stopped.out, "");  // the commands after a failure do not run
}

TEST(BatchDataSetTest, FastaFilesByNameExportTheirHeadersAsDescriptions) {
  ScratchFolder folder;
  const std::string nominal =
      RunWords({"open-seq", folder.Write("two.seq", TwoEntries("\r\n")), "export-csv", "-"}).out;
  const std::string fasta = folder.Write(
      "two.Fasta", ">sp|P69905|HBA_HUMAN Hemoglobin, \"alpha\"\n" + kGlobin.substr(0, 50) + "\n" +
                       kGlobin.substr(50) + "\n>LYSC lysozyme\n" + kLysozyme + "\n");
  const batch_test::BatchRun run = RunWords({"open-seq", fasta, "export-csv", "-"});
  EXPECT_EQ(run.status, 0) << run.err;
  const auto positions = PositionsAfterOneOpen();
  const std::string first =
      ExpectedRow(1, "HBA_HU", kGlobin, positions[0].first, positions[0].second) +
      ",\"sp|P69905|HBA_HUMAN Hemoglobin, \"\"alpha\"\"\",\"P69905\",\"HBA_HUMAN\",,,,"
      "\"sp|P69905|HBA_HUMAN\"\n";
  const std::string second =
      ExpectedRow(2, "LYSC", kLysozyme, positions[1].first, positions[1].second) +
      ",\"LYSC lysozyme\",,,,,,\"LYSC\"\n";
  EXPECT_EQ(run.out, kHeader + first + second);
  // Up to the description, the same proteins give the same row as the nominal file.
  EXPECT_EQ(run.out.substr(0, run.out.find(",\"sp|")), nominal.substr(0, nominal.find(",,,,,,,")));

  std::string many;
  for (int i = 0; i < 300; ++i)
    many += ">sp|Q" + std::to_string(i) + "|E" + std::to_string(i) + "\nACDW\n";
  const batch_test::BatchRun loaded =
      RunWords({"open-seq", folder.Write("many.fa", many), "status"});
  EXPECT_EQ(loaded.err, "Error: Too many sequences in \"" + folder.path().string() +
                            "/many.fa\": only the first 240 of its entries were loaded (a set "
                            "holds 240).\n");
  EXPECT_EQ(loaded.out.substr(0, 22), "count: 240\nshown: 240\n");

  // Appending a FASTA file to a nominal set, and a nominal file to it.
  const batch_test::BatchRun mixed =
      RunWords({"open-seq", folder.Write("one.seq", ">h\r\nONE\r\nAC*\r\n"), "append-seq", fasta,
                "append-seq", folder.Write("last.seq", ">h\r\nLAST\r\nW*\r\n"), "export-csv", "-"});
  EXPECT_EQ(mixed.status, 0) << mixed.err;
  EXPECT_NE(mixed.out.find("\n1,\"ONE\",2,"), std::string::npos);
  EXPECT_NE(mixed.out.find(",\"LYSC lysozyme\",,,,,,\"LYSC\"\n4,\"LAST\",1,"), std::string::npos);
  EXPECT_EQ(mixed.out.back(), '\n');
  // LAST has no description, only its identifier
  EXPECT_EQ(mixed.out.substr(mixed.out.size() - 11), ",,,,,,,\"h\"\n");
}

TEST(BatchDataSetTest, StatusOfTheStartUpStateAndNew) {
  ScratchFolder folder;
  const std::string expected =
      "count: 0\nshown: 0\niterations: 0\n"
      "previous-error:  0.00000000000000E+0000\nerror:  0.00000000000000E+0000\n";
  EXPECT_EQ(RunWords({"status"}).out, expected);
  const batch_test::BatchRun run =
      RunWords({"open-seq", folder.Write("two.seq", TwoEntries("\r\n")), "new", "status",
                "export-csv", "-"});
  EXPECT_EQ(run.out, expected + kHeader);
}

TEST(BatchDataSetTest, ExportToAFileThatCannotBeWrittenFails) {
  ScratchFolder folder;
  const std::string path = (folder.path() / "no-such-folder" / "out.csv").string();
  const batch_test::BatchRun run = RunWords({"export-csv", path});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "File Error: Cannot write \"" + path + "\": No such file or directory.\n");
}

TEST(BatchDataSetTest, UsageErrorsRunNothing) {
  ScratchFolder folder;
  const std::string file = folder.Write("two.seq", TwoEntries("\r\n"));
  for (const std::vector<std::string>& words : std::vector<std::vector<std::string>>{
           {}, {"status", "bogus"}, {"open-seq"}, {"--decline"}, {"status", "open-seq"}}) {
    const batch_test::BatchRun run = RunWords(words);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("usage: aminomap-batch"), std::string::npos);
  }
}

}  // namespace
