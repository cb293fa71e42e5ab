#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "batch_run.h"
#include "support/samples.h"

namespace {

using batch_test::RunWords;
using batch_test::ScratchFolder;

using Row = std::vector<std::string>;

// The fields of each CSV line, quotes taken off ("" inside being one quote).
std::vector<Row> CsvRows(const std::string& csv) {
  std::vector<Row> rows;
  std::istringstream lines(csv);
  for (std::string line; std::getline(lines, line);) {
    Row row(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
      const char c = line[i];
      if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        row.back() += '"';
        ++i;
      } else if (c == '"') {
        quoted = !quoted;
      } else if (c == ',' && !quoted) {
        row.emplace_back();
      } else {
        row.back() += c;
      }
    }
    rows.push_back(row);
  }
  return rows;
}

// Columns 0 to 24 are number, name, residues, the twenty fractions, x and
// y; the text columns follow.
Row TextColumns(const Row& row) { return Row(row.begin() + 25, row.end()); }

const std::string kHeaders =
    ">sp|P69905|HBA_HUMAN Hemoglobin subunit alpha OS=Homo sapiens OX=9606 GN=HBA1 PE=1 SV=2\n"
    "VLSPADKTNVKAAWGKVGAHAGEYGAEALERMFLSFPTTKTYFPHFDLSHGSAQVKGHGKKVADALTNAVAHVDDMPNALSALSDLHAHKL\n"
    ">sp|P14618|KPYM_HUMAN Pyruvate kinase PKM OS=Homo sapiens OX=9606 GN=PKM PE=1 SV=4\n"
    "MSKPHSEAGTAFIQTQQLHAAMADTFLEHMCRLDIDSPPITARNTGIICTIGPASRSVETLKEMIKSGMNVARLNFSHGTHEYH\n"
    ">KPYM_HORSE pyruvate kinase, without UniProt fields\n"
    "MSKPHSEAGTAFIQTQQLHAAMADTFLEHMCRLDIDSPPITARNTGIICTIGPASRSVETLKEMIKSGMNVARLNFSHGTHEYA\n";

TEST(BatchUniprotColumnsTest, HeadersGiveTheirFieldsAndEveryEntryItsFullIdentifier) {
  ScratchFolder folder;
  const batch_test::BatchRun run =
      RunWords({"open-seq", folder.Write("three.fasta", kHeaders), "export-csv", "-"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<Row> rows = CsvRows(run.out);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(TextColumns(rows[0]),
            (Row{"description", "accession", "entry_name", "organism", "taxon", "gene", "id"}));
  EXPECT_EQ(TextColumns(rows[1]),
            (Row{"sp|P69905|HBA_HUMAN Hemoglobin subunit alpha OS=Homo sapiens OX=9606 GN=HBA1 "
                 "PE=1 SV=2",
                 "P69905", "HBA_HUMAN", "Homo sapiens", "9606", "HBA1", "sp|P69905|HBA_HUMAN"}));
  EXPECT_EQ(
      TextColumns(rows[2]),
      (Row{"sp|P14618|KPYM_HUMAN Pyruvate kinase PKM OS=Homo sapiens OX=9606 GN=PKM PE=1 SV=4",
           "P14618", "KPYM_HUMAN", "Homo sapiens", "9606", "PKM", "sp|P14618|KPYM_HUMAN"}));
  EXPECT_EQ(TextColumns(rows[3]), (Row{"KPYM_HORSE pyruvate kinase, without UniProt fields", "", "",
                                       "", "", "", "KPYM_HORSE"}));
  // Both kinases keep the data set's 6-character name; their identifiers
  // tell them apart.
  EXPECT_EQ(rows[2][1], "KPYM_H");
  EXPECT_EQ(rows[3][1], "KPYM_H");
}

TEST(BatchUniprotColumnsTest, NamesFullFollowsEachListLineWithTheIdentifier) {
  ScratchFolder folder;
  const batch_test::BatchRun run = RunWords(
      {"open-seq", folder.Write("three.fasta", kHeaders), "names", "names", "--full", "status"});
  ASSERT_EQ(run.status, 0) << run.err;
  std::istringstream out(run.out);
  std::vector<std::string> lines;
  for (std::string line; std::getline(out, line);) lines.push_back(line);
  ASSERT_GE(lines.size(), 6u);
  const std::string identifiers[] = {"sp|P69905|HBA_HUMAN", "sp|P14618|KPYM_HUMAN", "KPYM_HORSE"};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(lines[3 + i], lines[i] + "\t" + identifiers[i]);
  }
  EXPECT_EQ(lines[6], "count: 3");  // --full is the flag of names, not a command
  EXPECT_EQ(lines[1].substr(0, 18), "  2 -  84AA, KPYM_");
}

TEST(BatchUniprotColumnsTest, TheUniprotSampleHoldsTheSampleProteinsWithTheirFields) {
  ScratchFolder folder;
  folder.Write("plain.fasta", test_support::ReadSample("proteins64.fasta"));
  folder.Write("uniprot.fasta", test_support::ReadSample("proteins64_uniprot.fasta"));
  const std::vector<Row> plain =
      CsvRows(RunWords({"open-seq", "plain.fasta", "export-csv", "-"}).out);
  const batch_test::BatchRun run = RunWords({"open-seq", "uniprot.fasta", "export-csv", "-"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<Row> rows = CsvRows(run.out);
  ASSERT_EQ(rows.size(), 65u);
  int withAccession = 0;
  for (std::size_t i = 1; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(rows[i].size(), 32u);
    // The same residues in the same slots: counts, fractions and positions.
    EXPECT_EQ(Row(rows[i].begin() + 2, rows[i].begin() + 25),
              Row(plain[i].begin() + 2, plain[i].begin() + 25));
    const Row text = TextColumns(rows[i]);
    if (text[1].empty()) continue;
    ++withAccession;
    EXPECT_EQ(text[6], "sp|" + text[1] + "|" + text[2]);
    EXPECT_EQ(rows[i][1], text[2].substr(0, 6));
    EXPECT_FALSE(text[3].empty());
    EXPECT_FALSE(text[4].empty());
  }
  EXPECT_EQ(withAccession, 29);  // the proteases and the kinase domains
  EXPECT_EQ(TextColumns(rows[1]), (Row{"MYG_HORSE", "", "", "", "", "", "MYG_HORSE"}));
  EXPECT_EQ(Row(rows[20].begin() + 26, rows[20].end()),
            (Row{"P07477", "TRY1_HUMAN", "Homo sapiens", "9606", "", "sp|P07477|TRY1_HUMAN"}));
  EXPECT_EQ(Row(rows[48].begin() + 26, rows[48].end()),
            (Row{"Q03497", "STE20_YEAST", "Saccharomyces cerevisiae (strain ATCC 204508 / S288c)",
                 "559292", "", "sp|Q03497|STE20_YEAST"}));
}

}  // namespace
