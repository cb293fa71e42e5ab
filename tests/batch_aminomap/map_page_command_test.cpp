/*
 * Checks the interactive page that plot writes for a name ending in .html. One test goes from a
 * FASTA file through the command and reads the data arrays back out of the page; another builds a
 * state by hand and compares MapPageOf with MapFigureOf, since page and figure must agree on
 * points and groups. The last covers refused names, which end with status 2, and a page that
 * cannot be written, which ends with status 1.
 */
#include <gtest/gtest.h>

#include <string>

#include "batch/aminomap/figure_input.h"
#include "batch/aminomap/page_input.h"
#include "batch_run.h"

namespace {

using batch_test::RunWords;
using batch_test::ScratchFolder;

// The JSON array named key in a page's data.
std::string Column(const std::string& page, const std::string& key) {
  const std::string open = "\"" + key + "\":[";
  const std::size_t start = page.find(open);
  if (start == std::string::npos) return "(no " + key + ")";
  std::size_t end = start + open.size();
  // Walks to the bracket that closes the array, counting nested ones. Strings are skipped whole,
  // with the character after a backslash, so brackets and escaped quotes in a header do not count.
  // For "id":["P1"] at position 0, end starts at 6, jumps from the quote at 6 to the one at 9,
  // meets the closing bracket at 10 and stops at 11; the result is ["P1"] with its brackets.
  for (int depth = 1; depth > 0; ++end) {
    if (page[end] == '"')
      for (++end; page[end] != '"'; ++end) end += page[end] == '\\' ? 1 : 0;
    depth += page[end] == '[' ? 1 : page[end] == ']' ? -1 : 0;
  }
  return page.substr(start + open.size() - 1, end - start - open.size() + 1);
}

TEST(PlotPageTest, TheProteinsGoToThePageWithWhatTheirHeadersTell) {
  ScratchFolder folder;
  // Three kinds of header: one with every field, one without GN= and with markup in its
  // description, and one that is a bare identifier.
  folder.Write("three.fasta",
               ">sp|P69905|HBA_HUMAN Hemoglobin subunit alpha OS=Homo sapiens OX=9606 GN=HBA1 "
               "PE=1 SV=2\nVLSPADKTNVKAAWGKVGAHAGEYGAEALERMFLSFPTTKTYFPHFDLSH\n"
               ">tr|A0A023GPI8|A0A023GPI8_CANAL Lectin </script><b> OS=Canavalia lineata OX=28957 "
               "PE=1 SV=1\nADTIVAVELDTYPNTDIGDPSYPHIGIDIKSVRSKKTAKWNMQNGKVGTAHI\n"
               ">KPYM_HORSE\nMSKPHSEAGTAFIQTQQLHAAMADTFLEHMCRLDIDSPPITARNTGIICT\n");
  const batch_test::BatchRun run =
      RunWords({"open-seq", "three.fasta", "settings", "20", "0.3", "continue", "plot", "map.html",
                "plot", "map.svg", "plot", "MAP.HTML"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const std::string page = folder.Read("map.html");
  // The ending is matched without regard to case, and plotting the same map again gives the same
  // bytes.
  EXPECT_EQ(folder.Read("MAP.HTML"), page);
  EXPECT_EQ(Column(page, "id"),
            R"(["sp|P69905|HBA_HUMAN","tr|A0A023GPI8|A0A023GPI8_CANAL","KPYM_HORSE"])");
  EXPECT_EQ(
      Column(page, "d"),
      R"(["sp|P69905|HBA_HUMAN Hemoglobin subunit alpha OS=Homo sapiens OX=9606 GN=HBA1 PE=1 SV=2",)"
      R"("tr|A0A023GPI8|A0A023GPI8_CANAL Lectin \u003c/script\u003e\u003cb\u003e OS=Canavalia lineata OX=28957 PE=1 SV=1",)"
      R"("KPYM_HORSE"])");
  EXPECT_EQ(Column(page, "o"), R"(["Homo sapiens","Canavalia lineata",""])");
  EXPECT_EQ(Column(page, "fields"), R"(["accession","entry_name","taxon","gene"])");
  // One row for each protein, in the order of fields. What a header does not tell is an empty
  // string, so the columns stay aligned.
  EXPECT_EQ(Column(page, "m"),
            R"([["P69905","HBA_HUMAN","9606","HBA1"],["A0A023GPI8","A0A023GPI8_CANAL","28957",""],)"
            R"(["","","",""]])");
  // The classes of the figure, in the figure's colours.
  EXPECT_NE(page.find(R"("categories":[{"name":"alpha","colour":"#cc6677"},)"
                      R"({"name":"beta","colour":"#332288"},)"),
            std::string::npos);
  // The text stops before the error's value, which this test leaves open.
  EXPECT_NE(page.find(R"("title":"three.fasta: 3 proteins, 20 iterations, error )"),
            std::string::npos);
  EXPECT_EQ(page.find("</script><b>"), std::string::npos);
}

TEST(PlotPageTest, ResultsPointsAndThePlacedSequenceKeepTheirGroupsAndNumbers) {
  ui::AppState state;
  // Two proteins, one results point and one placed sequence make the four points expected below,
  // in that order. The placed number counts from 1, so 3 is slots[2], just beyond the two counted
  // proteins.
  state.data.count = state.data.shownCount = 2;
  state.data.slots[0].name = "P1";
  state.data.slots[1].name = "P2";
  state.data.slots[1].identifier = "P2_FULL_IDENTIFIER";
  state.data.showProjected = true;
  state.data.projectedCount = 1;
  state.data.projectedPoints[0] = {0.25L, 0.75L};
  state.data.placingMode = true;
  state.data.placedNumber = 3;
  state.data.slots[2].name = "NEW";
  const figure::MapFigureInput figure = batch::aminomap::MapFigureOf(state);
  const interactive::PageMap page = batch::aminomap::MapPageOf(state);
  ASSERT_EQ(page.points.size(), 4u);
  ASSERT_EQ(page.categories.size(), figure.groups.size());
  for (std::size_t i = 0; i < page.points.size(); ++i) {
    // A category is an index into the list of groups, so equal indexes need both lists in the same
    // order.
    EXPECT_EQ(page.points[i].category, figure.points[i].group);
    EXPECT_EQ(page.points[i].x, figure.points[i].x);
    EXPECT_EQ(page.points[i].y, figure.points[i].y);
  }
  // A protein without an identifier goes by its name; with one, the identifier wins. The results
  // point has only its number, and the placed sequence shows number and name.
  EXPECT_EQ(page.points[0].id, "P1");
  EXPECT_EQ(page.points[1].id, "P2_FULL_IDENTIFIER");
  EXPECT_EQ(page.points[2].id, "1");
  EXPECT_EQ(page.points[2].description, "results points");
  EXPECT_EQ(page.points[3].id, "3 NEW");
  EXPECT_EQ(page.points[3].description, "placed sequence");
}

TEST(PlotPageTest, OnlyPlotTakesAPageName) {
  ScratchFolder folder;
  struct Refusal {
    std::vector<std::string> words;
    std::string message;
  };
  const Refusal refusals[] = {
      {{"plot", "map.jpg"},
       "aminomap-batch: plot needs a FILE ending in .png, .svg or .html, not \"map.jpg\""},
      {{"plot", "map.htm"},
       "aminomap-batch: plot needs a FILE ending in .png, .svg or .html, not \"map.htm\""},
      {{"render", "window.html"},
       "aminomap-batch: render needs a FILE ending in .png or .svg, not \"window.html\""},
      {{"plot-errors", "errors.html"},
       "aminomap-batch: plot-errors needs a FILE ending in .png or .svg, not \"errors.html\""},
  };
  for (const Refusal& refusal : refusals) {
    const batch_test::BatchRun run = RunWords(refusal.words);
    EXPECT_EQ(run.status, 2) << refusal.message;
    // rfind from position 0 tests for a prefix, so more text may follow the message.
    EXPECT_EQ(run.err.rfind(refusal.message, 0), 0u) << run.err;
  }
  const std::string missing = (folder.path() / "no-such-folder" / "map.html").string();
  // The ending is accepted here, so the command gets as far as writing and fails on the missing
  // folder.
  const batch_test::BatchRun unwritable = RunWords({"plot", missing});
  EXPECT_EQ(unwritable.status, 1);
  EXPECT_EQ(unwritable.err,
            "File Error: Cannot write \"" + missing + "\": No such file or directory.\n");
}

}  // namespace
