#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "cli_run.h"
#include "support/samples.h"
#include "support/scratch_folder.h"

namespace {

using cli_tests::CliRun;
using cli_tests::RunCli;

const std::string kHeader = "id,description,length,A,C,D,E,F,G,H,I,K,L,M,N,P,Q,R,S,T,V,W,Y,x,y\n";
const std::string kFractions = "1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(CliHtmlPlotTest, OnePageWithItsDataInlineAndNoTextThatEndsTheScript) {
  test_support::ScratchFolder folder;
  folder.Write("map.csv", kHeader + "\"a</script>&b\",\"x OS=Homo sapiens OX=9606\",3," +
                              kFractions + ",0,0\nsp|P1|B_HUMAN,,3," + kFractions + ",1,2\n");
  folder.Write("meta.csv", "id,kind\nP1,\"<b>bold</b>\"\n");
  const CliRun run = RunCli("plot map.csv -o map.HTML --metadata meta.csv --color-by kind");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "aminomap-cli: meta.csv: 1 protein has no row\n");
  const std::string html = folder.Read("map.HTML");
  EXPECT_EQ(html.rfind("<!DOCTYPE html>\n", 0), 0u);
  EXPECT_EQ(Count(html, "<script"), 2u);
  EXPECT_EQ(Count(html, "</script>"), 2u);  // its own two, none from the names
  for (const char* absent : {"http:", "https:", "src=", "<link"})
    EXPECT_EQ(html.find(absent), std::string::npos) << absent;
  for (const char* part :
       {"\"groups\":[{\"name\":\"\\u003cb\\u003ebold\\u003c/b\\u003e\"",
        "\"a\\u003c/script\\u003e\\u0026b\"", "\"sp|P1|B_HUMAN\"", "\"counts\":[1,1]",
        "\"x\":[0,1]", "\"y\":[0,2]", "\"column\":\"kind\"", "\"c\":[\"#bbbbbb\",\"#cc6677\"]",
        "<title>map.csv: 2 proteins, coloured by kind</title>"})
    EXPECT_NE(html.find(part), std::string::npos) << part;
}

// The page in a real browser: it loads, shows the card of the point the
// address names (the card the pointer's hover shows), zoomed about it.
TEST(CliHtmlPlotTest, ABrowserShowsTheCardOfTheHoveredPoint) {
  if (!std::filesystem::exists("/usr/bin/chromium")) GTEST_SKIP() << "no chromium installed";
  test_support::ScratchFolder folder;
  ASSERT_EQ(RunCli("map '" + test_support::SamplePath("proteins64.fasta") +
                   "' -o map.csv --iterations 20 --quiet")
                .status,
            0);
  ASSERT_EQ(RunCli("plot map.csv -o map.html --metadata '" +
                   test_support::SamplePath("proteins64_families.csv") + "' --color-by family")
                .status,
            0);
  const std::string page =
      "file://" + (folder.path() / "map.html").string() + "#hover=MYGHOR&zoom=2";
  const std::string browser =
      "timeout 120 chromium --headless --no-sandbox --disable-gpu --window-size=1000,800 ";
  ASSERT_EQ(std::system((browser + "--dump-dom '" + page + "' >dom.html 2>/dev/null").c_str()), 0);
  const std::string dom = folder.Read("dom.html");
  for (const char* part : {"<b>id: </b>MYGHOR", "<b>description: </b>MYGHOR MYG_HORSE",
                           "<b>family: </b>globin", "globin (19)</span>", "enolase (16)</span>"})
    EXPECT_NE(dom.find(part), std::string::npos) << part;
  ASSERT_EQ(std::system((browser + "--screenshot=shot.png '" + page + "' >/dev/null 2>&1").c_str()),
            0);
  EXPECT_EQ(folder.Read("shot.png").substr(0, 8), "\x89PNG\r\n\x1a\n");
}

}  // namespace
