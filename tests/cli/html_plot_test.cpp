#include <gtest/gtest.h>

#include <string>

#include "cli_run.h"
#include "support/map_page_data.h"
#include "support/scratch_folder.h"

namespace {

using cli_tests::CliRun;
using cli_tests::RunCli;

// This header has no organism column, so the organism in the page can only come from the OS= part
// of the description.
const std::string kHeader = "id,description,length,A,C,D,E,F,G,H,I,K,L,M,N,P,Q,R,S,T,V,W,Y,x,y\n";
const std::string kFractions = "1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";

// Three proteins: one with a hostile id and a UniProt-style description, one
// matched by the accession of its id, one by its id.
void WriteMapAndMetadata(const test_support::ScratchFolder& folder) {
  folder.Write("map.csv", kHeader + "\"a</script>&b\",\"x OS=Homo sapiens OX=9606\",3," +
                              kFractions + ",0,0\nsp|P1|B_HUMAN,,3," + kFractions + ",1,2\nc,,3," +
                              kFractions + ",2,2\n");
  // P1 belongs to sp|P1|B_HUMAN and c to c. The first protein has no row on purpose, to bring out
  // the message and the grey category.
  folder.Write("meta.csv", "id,kind,length\nP1,\"<b>bold</b>\",10\nc,x,30\n");
}

TEST(CliHtmlPlotTest, CategoriesAreTheLegendAndEachPointKeepsItsHeaderAndValue) {
  test_support::ScratchFolder folder;
  WriteMapAndMetadata(folder);
  const CliRun run =
      RunCli({"plot", "map.csv", "-o", "map.HTML", "--metadata", "meta.csv", "--color-by", "kind"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "aminomap-cli: meta.csv: 1 protein has no row\n");
  const std::string page = folder.Read("map.HTML");
  EXPECT_EQ(test_support::MapPageData(page),
            R"({"title":"map.csv: 3 proteins, coloured by kind","unit":"composition distance",)"
            R"("fields":["kind"],"categories":[{"name":"\u003cb\u003ebold\u003c/b\u003e",)"
            R"("colour":"#cc6677"},{"name":"x","colour":"#332288"},)"
            R"({"name":"no value","colour":"#bbbbbb"}],"leftOut":0,)"
            R"("x":[0,1,2],"y":[0,2,2],"c":[2,0,1],)"
            R"("id":["a\u003c/script\u003e\u0026b","sp|P1|B_HUMAN","c"],)"
            R"("d":["x OS=Homo sapiens OX=9606","",""],"o":["Homo sapiens","",""],)"
            R"("m":[[""],["\u003cb\u003ebold\u003c/b\u003e"],["x"]]})");
}

TEST(CliHtmlPlotTest, ANumericColumnIsShownInEightPartsOfItsRange) {
  test_support::ScratchFolder folder;
  WriteMapAndMetadata(folder);
  ASSERT_EQ(RunCli({"plot", "map.csv", "-o", "map.html", "--metadata", "meta.csv", "--color-by",
                    "length"})
                .status,
            0);
  const std::string data = test_support::MapPageData(folder.Read("map.html"));
  // 10 to 30 in parts of 2.5, the lowest value in the first, the highest in
  // the last; the protein without a value in the grey part after them.
  for (const char* part : {R"({"name":"10 to 12.5","colour":"#461768"})",
                           R"({"name":"27.5 to 30",)", R"({"name":"no value","colour":"#bbbbbb"}])",
                           R"("c":[8,0,7])", R"("m":[[""],["10"],["30"]])"})
    EXPECT_NE(data.find(part), std::string::npos) << part << "\n" << data;

  // A range as wide as the doubles: finite parts, its ends in the first and
  // the last.
  test_support::ScratchFolder wide;
  WriteMapAndMetadata(wide);
  wide.Write("wide.csv", "id,v\nP1,1e308\nc,-1e308\n");
  ASSERT_EQ(
      RunCli({"plot", "map.csv", "-o", "wide.html", "--metadata", "wide.csv", "--color-by", "v"})
          .status,
      0);
  const std::string wideData = test_support::MapPageData(wide.Read("wide.html"));
  for (const char* part :
       {R"({"name":"-1 × 10³⁰⁸ to -7.5 × 10³⁰⁷","colour":"#461768"})",
        R"({"name":"7.5 × 10³⁰⁷ to 1 × 10³⁰⁸","colour":"#d4e229"})", R"("c":[8,7,0])"})
    EXPECT_NE(wideData.find(part), std::string::npos) << part << "\n" << wideData;
}

TEST(CliHtmlPlotTest, NamesInTheTitleAreIsolatedInTheirDirection) {
  test_support::ScratchFolder folder;
  WriteMapAndMetadata(folder);
  // A column named with a right-to-left override (U+202E): within the
  // title it stands between an isolate and its pop (U+2068, U+2069).
  folder.Write("turn.csv", "id,kind\xE2\x80\xAE\nP1,x\n");
  ASSERT_EQ(RunCli({"plot", "map.csv", "-o", "turn.html", "--metadata", "turn.csv", "--color-by",
                    "kind\xE2\x80\xAE"})
                .status,
            0);
  const std::string data = test_support::MapPageData(folder.Read("turn.html"));
  EXPECT_EQ(data.rfind(R"({"title":"map.csv: 3 proteins, coloured by \u2068kind\u202e\u2069",)", 0),
            0u)
      << data;
}

TEST(CliHtmlPlotTest, WithoutMetadataEveryPointIsOneCategory) {
  test_support::ScratchFolder folder;
  WriteMapAndMetadata(folder);
  ASSERT_EQ(RunCli({"plot", "map.csv", "-o", "map.html"}).status, 0);
  const std::string data = test_support::MapPageData(folder.Read("map.html"));
  EXPECT_NE(data.find(R"("fields":[],"categories":[{"name":"proteins",)"), std::string::npos)
      << data;
  EXPECT_NE(data.find(R"("c":[0,0,0])"), std::string::npos) << data;
}

}  // namespace
