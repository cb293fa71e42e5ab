/*
 * Runs the plot command on maps and metadata tables and checks the figure by searching its SVG
 * text for legend entries, names and fills. Small helpers read the ids back from a map the program
 * has just made and build a metadata table from them, with known mismatches whose counts the test
 * expects to be reported. Further tests go through faulty metadata and usage, where an existing
 * figure must stay as it was, and through a map of 100,000 points, where the size of the file is
 * bounded.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "cli_run.h"
#include "numeric/number_format.h"
#include "support/samples.h"
#include "support/scratch_folder.h"
#include "text/csv_line.h"

namespace {

using cli_tests::CliRun;
using cli_tests::RunCli;

std::string Sample(const std::string& name) { return test_support::SamplePath(name); }

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The ids of the sample map, in order.
std::vector<std::string> Ids(const std::string& csv) {
  std::vector<std::string> ids;
  // Starts after the header line. Each row, the last included, must end in a newline, since the
  // next start is taken from its position.
  std::size_t at = csv.find('\n') + 1;
  while (at < csv.size()) {
    const std::size_t end = csv.find('\n', at);
    ids.push_back(text::SplitCsvLine(csv.substr(at, end - at))->front());
    at = end + 1;
  }
  return ids;
}

// A family by the sample's name prefixes; the last two proteins left out.
std::string FamilyTable(const std::vector<std::string>& ids) {
  std::string table = "id,family\n";
  // Written as k + 2 < size because the size is unsigned: size - 2 would wrap round for fewer than
  // two ids. With 64 ids, k runs from 0 to 61 and gives 62 rows.
  for (std::size_t k = 0; k + 2 < ids.size(); ++k) {
    const std::string p = ids[k].substr(0, 3);
    // Any name that starts with H counts as a globin, as does the prefix MYG; of the rest, ENO
    // gives enolase and all others "other kind".
    const bool globin = p == "MYG" || p[0] == 'H';
    table += ids[k] + "," + (globin ? "globin" : p == "ENO" ? "enolase" : "other kind") + "\n";
  }
  // A key that no protein has, so that the mismatch message has a row to count as well as
  // proteins.
  return table + "NOSUCH,globin\n";
}

TEST(CliPlotTest, CategoriesColourTheSampleMapAndTheMismatchIsToldOnce) {
  test_support::ScratchFolder folder;
  ASSERT_EQ(
      RunCli({"map", Sample("proteins64.fasta"), "-o", "map.csv", "--iterations", "50", "--quiet"})
          .status,
      0);
  const std::vector<std::string> ids = Ids(folder.Read("map.csv"));
  // The counts expected below rest on 64 proteins: 19 + 29 + 14 make the 62 with a row, and the
  // last two have none.
  ASSERT_EQ(ids.size(), 64u);
  folder.Write("family.csv", FamilyTable(ids));
  const CliRun run = RunCli(
      {"plot", "map.csv", "-o", "map.svg", "--metadata", "family.csv", "--color-by", "family"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");
  // The one row is NOSUCH, and the two proteins are those FamilyTable leaves out. The whole of the
  // error output is compared, so a second report of the mismatch would fail here.
  EXPECT_EQ(run.err,
            "aminomap-cli: family.csv: 1 row matches no protein, 2 proteins have no row\n");
  const std::string svg = folder.Read("map.svg");
  // 19 globins, 14 enolases (the last two have no row), 29 others.
  for (const char* legend :
       {">globin (19)<", ">other kind (29)<", ">enolase (14)<", ">no value (2)<",
        ">map.csv: 64 proteins, coloured by family<", ">MYGHOR<"})
    EXPECT_TRUE(Has(svg, legend)) << legend;
  // Largest first: other kind rose, globin indigo, enolase sand, no value grey.
  for (const char* fill :
       {"fill=\"#cc6677\"", "fill=\"#332288\"", "fill=\"#ddcc77\"", "fill=\"#bbbbbb\""})
    EXPECT_TRUE(Has(svg, fill)) << fill;
  EXPECT_FALSE(Has(svg, "fill=\"#117733\""));  // no fourth category

  // A numeric column by the accession of UniProt-style ids, with --key; PNG.
  std::string uniprot = "id,description,length,A,C,D,E,F,G,H,I,K,L,M,N,P,Q,R,S,T,V,W,Y,x,y\n";
  // The key is the second column and the separator a tab, so neither the place of the key nor a
  // comma can be taken for granted.
  std::string weights = "weight\tacc\n";
  for (int k = 0; k < 5; ++k) {
    // For k = 3 this gives the id sp|P00003|N3_HUMAN at x = 3, y = 9, and the metadata row holds
    // 13.5 for P00003. The weights thus run from 10.5 to 14.5, the two ends looked for in the
    // legend.
    uniprot += "sp|P0000" + std::to_string(k) + "|N" + std::to_string(k) +
               "_HUMAN,,10,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0," + std::to_string(k) + "," +
               std::to_string(k * k) + "\n";
    weights += std::to_string(10 + k) + ".5\tP0000" + std::to_string(k) + "\n";
  }
  folder.Write("uniprot.csv", uniprot);
  folder.Write("weights.tsv", weights);
  const CliRun numeric = RunCli({"plot", "uniprot.csv", "-o", "w.svg", "--metadata", "weights.tsv",
                                 "--color-by", "weight", "--key", "acc"});
  EXPECT_EQ(numeric.status, 0);
  EXPECT_EQ(numeric.err, "");
  const std::string numericSvg = folder.Read("w.svg");
  for (const char* part :
       {">10.5<", ">14.5<", ">weight (5)<", ">N3_HUMAN<", "fill=\"#440154\"", "fill=\"#fde725\""})
    EXPECT_TRUE(Has(numericSvg, part)) << part;
  // All five accessions find their row, so the legend must not have an entry for missing values.
  EXPECT_FALSE(Has(numericSvg, "no value"));
  ASSERT_EQ(RunCli({"plot", "uniprot.csv", "-o", "w.png", "--metadata", "weights.tsv", "--color-by",
                    "weight", "--key", "acc"})
                .status,
            0);
  // These eight bytes are the PNG signature, which tells that the .png name led to a real PNG and
  // not to SVG text.
  EXPECT_EQ(folder.Read("w.png").substr(0, 8), "\x89PNG\r\n\x1a\n");
}

TEST(CliPlotTest, BadMetadataAndUsageNameTheFaultAndWriteNothing) {
  test_support::ScratchFolder folder;
  ASSERT_EQ(
      RunCli({"map", Sample("proteins64.fasta"), "-o", "map.csv", "--iterations", "5", "--quiet"})
          .status,
      0);
  folder.Write("short.csv", "id,family\nMYGHOR,globin\nMYGMOU\n");
  folder.Write("twice.tsv", "id\tfamily\nMYGHOR\tglobin\nMYGMOU\tglobin\nMYGHOR\tglobin\n");
  folder.Write("go.csv", "key,term\nGO:0001,binding\n");
  // Stands for a figure from an earlier run; after each refused command it must still hold these
  // bytes.
  folder.Write("fig.svg", "kept\n");
  const struct {
    std::vector<std::string> arguments;
    int status;
    std::string message;
  } cases[] = {
      {{"plot", "map.csv", "-o", "fig.svg", "--metadata", "short.csv", "--color-by", "family"},
       1,
       "aminomap-cli: short.csv:3: 1 fields where the header has 2\n"},
      {{"plot", "map.csv", "-o", "fig.svg", "--metadata", "twice.tsv", "--color-by", "family"},
       1,
       "aminomap-cli: twice.tsv:4: the key \"MYGHOR\" is on line 2 already\n"},
      {{"plot", "map.csv", "-o", "fig.svg", "--metadata", "twice.tsv", "--color-by", "clade"},
       1,
       "aminomap-cli: twice.tsv:1: the header has no column \"clade\"\n"},
      {{"plot", "map.csv", "-o", "fig.svg", "--metadata", "go.csv", "--color-by", "term"},
       1,
       "aminomap-cli: go.csv: no row matches a protein: keys look like \"GO:0001\" (line 2), "
       "proteins like \"MYGHOR\" (id)\n"},
      {{"plot", "map.csv", "-o", "fig.svg", "--metadata", "none.csv", "--color-by", "clade"},
       1,
       "aminomap-cli: none.csv: cannot read: No such file or directory\n"},
      {{"plot", "short.csv", "-o", "fig.svg"},
       1,
       "aminomap-cli: short.csv:1: the header has no column \"A\"\n"},
      {{"plot", "map.csv", "-o", "fig.svg", "--color-by", "family"},
       2,
       "aminomap-cli: --metadata and --color-by go together\n"},
      {{"plot", "map.csv", "-o", "fig.svg", "--key", "id"},
       2,
       "aminomap-cli: --key needs --metadata\n"},
      {{"plot", "map.csv", "-o", "fig.jpg"},
       2,
       "aminomap-cli: the figure \"fig.jpg\" is neither .svg, .png nor .html\n"},
      {{"plot", "map.csv", "map.csv", "-o", "fig.svg"},
       2,
       "aminomap-cli: plot takes one MAP.csv\n"},
      {{"plot", "map.csv", "-o", "fig.svg", "--threads", "2"},
       2,
       "aminomap-cli: unknown option \"--threads\"\n"},
  };
  for (const auto& c : cases) {
    const CliRun run = RunCli(c.arguments);
    EXPECT_EQ(run.status, c.status) << testing::PrintToString(c.arguments);
    // Compares the first line only, so text after it does not matter. Without any newline, npos +
    // 1 is 0 and the part is empty, which fails the comparison as it should.
    EXPECT_EQ(run.err.substr(0, run.err.find('\n') + 1), c.message)
        << testing::PrintToString(c.arguments);
    EXPECT_EQ(folder.Read("fig.svg"), "kept\n") << testing::PrintToString(c.arguments);
  }
  const CliRun help = RunCli({"plot", "--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("Usage: aminomap-cli plot MAP.csv -o FIG.svg|FIG.png|FIG.html", 0), 0u);
}

// 100,000 points in rings: no names, translucent markers, and an SVG file
// that stays within 60 bytes a point.
TEST(CliPlotTest, AHundredThousandPointsMakeACompactFigureWithoutNames) {
  test_support::ScratchFolder folder;
  // This map has neither a description nor a length column; plot is expected to do without them.
  std::string table = "id,A,C,D,E,F,G,H,I,K,L,M,N,P,Q,R,S,T,V,W,Y,x,y\n";
  std::string meta = "id,ring\n";
  for (int k = 0; k < 100000; ++k) {
    // The angle grows to almost 100 radians, about 16 turns, while the radius goes through 1 to 7.
    // Point p8, for example, lies at radius 2 and angle 0.008, and its metadata row says r1.
    const double angle = k * 0.001, radius = 1 + (k % 7);
    table += "p" + std::to_string(k) + ",1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0," +
             numeric::ShortestText(radius * std::cos(angle)) + "," +
             numeric::ShortestText(radius * std::sin(angle)) + "\n";
    meta += "p" + std::to_string(k) + ",r" + std::to_string(k % 7) + "\n";
  }
  folder.Write("big.csv", table);
  folder.Write("rings.csv", meta);
  const CliRun run =
      RunCli({"plot", "big.csv", "-o", "big.svg", "--metadata", "rings.csv", "--color-by", "ring"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string svg = folder.Read("big.svg");
  // The bound is 6,000,000 bytes for the whole file, legend and title included.
  EXPECT_LT(svg.size(), 60u * 100000);
  EXPECT_FALSE(Has(svg, ">p5<"));
  // 100,000 is 7 × 14,285 + 5, so the rings r0 to r4 have 14,286 points each, and r5 and r6 one
  // fewer.
  EXPECT_TRUE(Has(svg, ">r0 (14286)<"));
  // The closing quote is left out on purpose of the match: an opacity with more digits after 0.25
  // passes too.
  EXPECT_TRUE(Has(svg, "fill-opacity=\"0.25"));
  EXPECT_TRUE(Has(svg, ">big.csv: 100000 proteins, coloured by ring<"));
}

}  // namespace
