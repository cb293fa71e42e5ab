#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli_run.h"
#include "support/scratch_folder.h"
#include "text/csv_line.h"

namespace {

using cli_tests::CliRun;
using cli_tests::RunCli;

struct Style {
  std::string header;
  std::string accession;  // the table's accession column
  std::string organism;
};

// One protein of each header style, each with a composition of its own.
const Style kStyles[] = {
    {"sp|P69905|HBA_HUMAN Hemoglobin subunit alpha OS=Homo sapiens OX=9606 GN=HBA1 PE=1 SV=2",
     "P69905", "Homo sapiens"},
    {"tr|A0A023GPI8|A0A023GPI8_CANAL Lectin OS=Candida albicans OX=237561 PE=4 SV=1", "A0A023GPI8",
     "Candida albicans"},
    {"gi|12345|ref|NP_000509.1| hemoglobin subunit beta [Homo sapiens]", "NP_000509.1",
     "Homo sapiens"},
    {"XP_012345.1 hypothetical protein LOC123 [Mus musculus]", "XP_012345.1", "Mus musculus"},
    {"myprotein some text", "", ""},
};
const char* const kSequences[] = {"MVLSPADKTNVKAAWGKVGAHAGEYGAEALERMF", "MKTAYIAKQRQISFVKSHFSRQ",
                                  "MVHLTPEEKSAVTALWGKVNVDEVGGEALGRLL", "GGGGSSSSAAAAWWWWCCC",
                                  "MDDDEEEKKKRRRHHHNNNQQQ"};

std::vector<std::vector<std::string>> Rows(const std::string& csv) {
  std::vector<std::vector<std::string>> rows;
  std::size_t at = csv.find('\n') + 1;
  while (at < csv.size()) {
    const std::size_t end = csv.find('\n', at);
    rows.push_back(*text::SplitCsvLine(csv.substr(at, end - at)));
    at = end + 1;
  }
  return rows;
}

constexpr std::size_t kId = 0, kAccession = 2, kOrganism = 4;

// The accession a table holds is the key a metadata table reaches the
// protein by: for every header style a row keyed by the accession column (or
// by the id where that is empty) colours its protein, and the gi number,
// which is no accession, reaches nothing.
TEST(CliHeaderKeysTest, MetadataKeyedByTheTablesAccessionsReachesEveryProtein) {
  test_support::ScratchFolder folder;
  std::string fasta;
  for (std::size_t k = 0; k < std::size(kStyles); ++k)
    fasta += ">" + kStyles[k].header + "\n" + kSequences[k] + "\n";
  folder.Write("styles.fasta", fasta);
  ASSERT_EQ(RunCli({"compose", "styles.fasta", "-o", "table.csv"}).status, 0);
  ASSERT_EQ(RunCli({"map", "styles.fasta", "-o", "map.csv", "--iterations", "5", "--quiet"}).status,
            0);
  const std::vector<std::vector<std::string>> composed = Rows(folder.Read("table.csv"));
  const std::vector<std::vector<std::string>> mapped = Rows(folder.Read("map.csv"));
  ASSERT_EQ(composed.size(), std::size(kStyles));
  ASSERT_EQ(mapped.size(), std::size(kStyles));

  std::string metadata = "kind,key\n";
  for (std::size_t k = 0; k < std::size(kStyles); ++k) {
    SCOPED_TRACE(kStyles[k].header);
    EXPECT_EQ(composed[k][kAccession], kStyles[k].accession);
    EXPECT_EQ(composed[k][kOrganism], kStyles[k].organism);
    EXPECT_EQ(mapped[k][kAccession], composed[k][kAccession]);
    const std::string& key = mapped[k][kAccession].empty() ? mapped[k][kId] : mapped[k][kAccession];
    metadata += "style" + std::to_string(k) + "," + key + "\n";
  }
  folder.Write("kinds.csv", metadata);
  const CliRun run = RunCli({"plot", "map.csv", "-o", "map.svg", "--metadata", "kinds.csv",
                             "--color-by", "kind", "--key", "key"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  const std::string svg = folder.Read("map.svg");
  for (std::size_t k = 0; k < std::size(kStyles); ++k)
    EXPECT_NE(svg.find(">style" + std::to_string(k) + " (1)<"), std::string::npos) << k;
  EXPECT_EQ(svg.find("no value"), std::string::npos);

  folder.Write("gi.csv", "kind,key\nstyle2,12345\n");
  const CliRun gi = RunCli({"plot", "map.csv", "-o", "gi.svg", "--metadata", "gi.csv", "--color-by",
                            "kind", "--key", "key"});
  // The gi number reaches no protein: with no other row, nothing is plotted.
  EXPECT_EQ(gi.status, 1);
  EXPECT_EQ(gi.err,
            "aminomap-cli: gi.csv: no row matches a protein: keys look like \"12345\" (line 2), "
            "proteins like \"sp|P69905|HBA_HUMAN\" (id) or \"P69905\" (accession)\n");
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "gi.svg"));
}

}  // namespace
