#include "interactive/map_page.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "support/map_page_data.h"
#include "support/scratch_folder.h"

namespace interactive {
namespace {

std::size_t Occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++count;
  return count;
}

PageMap TwoGroups() {
  PageMap map;
  map.title = "proteins64.fasta: 3 proteins";
  map.distanceUnit = "composition distance";
  map.fieldNames = {"family", "length"};
  map.categories = {{"alpha", {0xCC, 0x66, 0x77}}, {"beta", {0x33, 0x22, 0x88}}};
  map.points = {
      {"sp|P69905|HBA_HUMAN",
       "sp|P69905|HBA_HUMAN Hemoglobin",
       "Homo sapiens",
       {"globin", "142"},
       0.5,
       -0.25,
       0},
      {"X1", "", "", {"kinase"}, -1e-7, 3, 1},
      {"X2", "d", "", {}, 2, 0.1, 0},
  };
  return map;
}

TEST(MapPage, HoldsThePointsColumnByColumn) {
  EXPECT_EQ(test_support::MapPageData(MapPage(TwoGroups())),
            R"({"title":"proteins64.fasta: 3 proteins","unit":"composition distance",)"
            R"("fields":["family","length"],)"
            R"("categories":[{"name":"alpha","colour":"#cc6677"},)"
            R"({"name":"beta","colour":"#332288"}],"leftOut":0,)"
            R"("x":[0.5,-1e-07,2],"y":[-0.25,3,0.1],"c":[0,1,0],)"
            R"("id":["sp|P69905|HBA_HUMAN","X1","X2"],)"
            R"("d":["sp|P69905|HBA_HUMAN Hemoglobin","","d"],"o":["Homo sapiens","",""],)"
            R"("m":[["globin","142"],["kinase",""],["",""]]})");
}

TEST(MapPage, PointsItCannotDrawAreCountedAndLeftOut) {
  PageMap map = TwoGroups();
  map.points[0].x = std::numeric_limits<double>::quiet_NaN();
  map.points[1].category = 2;
  map.points.push_back({"neg", "", "", {}, 1, 1, -1});
  const std::string data = test_support::MapPageData(MapPage(map));
  EXPECT_NE(data.find(R"("leftOut":3,"x":[2],"y":[0.1],"c":[0],"id":["X2"],)"), std::string::npos)
      << data;
}

TEST(MapPage, TextFromUserFilesCannotEndTheScriptOrOpenMarkup) {
  PageMap map = TwoGroups();
  const std::string hostile = "</script><script>alert(1)</script><!--";
  map.title = hostile;
  map.distanceUnit = hostile;
  map.fieldNames[0] = hostile;
  map.categories[0].name = hostile;
  for (PagePoint& point : map.points) {
    point.id = point.description = point.organism = hostile;
    point.fields = {hostile, "</SCRIPT >"};
  }
  const std::string page = MapPage(map);
  // The data element and the script close once each; no user text adds one.
  EXPECT_EQ(Occurrences(page, "</script>"), 2u);
  EXPECT_EQ(Occurrences(page, "<script"), 2u);
  EXPECT_EQ(Occurrences(page, "</SCRIPT"), 0u);
  EXPECT_EQ(test_support::MapPageData(page).find_first_of("<>&"), std::string::npos);
  EXPECT_NE(
      test_support::MapPageData(page).find(R"(\u003c/script\u003e\u003cscript\u003ealert(1))"),
      std::string::npos);
}

TEST(MapPage, IsSelfContained) {
  const std::string page = MapPage(TwoGroups());
  for (const char* reference : {"http:", "https:", "//cdn", "src=", "href=", "@import", "url("})
    EXPECT_EQ(page.find(reference), std::string::npos) << reference;
  EXPECT_EQ(page.rfind("<!DOCTYPE html>\n", 0), 0u);
  EXPECT_NE(page.find("<meta charset=\"utf-8\">"), std::string::npos);
  EXPECT_EQ(page.substr(page.size() - 8), "</html>\n");
}

TEST(MapPage, NamesEndingInHtmlInAnyCaseArePages) {
  const std::pair<const char*, bool> cases[] = {
      {"map.html", true}, {"MAP.HTML", true},      {"dir.png/x.Html", true}, {".html", true},
      {"map.htm", false}, {"map.html.png", false}, {"maphtml", false},       {"html", false},
      {"", false},        {"map.html ", false},
  };
  for (const auto& [name, page] : cases) EXPECT_EQ(IsMapPageName(name), page) << name;
}

TEST(WriteMapPage, WritesThePageWholeOrLeavesWhatWasThere) {
  test_support::ScratchFolder folder;
  const PageMap map = TwoGroups();
  const std::string path = folder.Write("map.html", "an older page");
  EXPECT_FALSE(WriteMapPage(map, path));
  EXPECT_EQ(folder.Read("map.html"), MapPage(map));

  // A folder where the page belongs stays a folder; a missing folder gets
  // nothing; a full disk leaves nothing behind.
  std::filesystem::create_directory(folder.path() / "taken.html");
  for (const std::string& bad :
       {(folder.path() / "taken.html").string(), (folder.path() / "none" / "map.html").string(),
        std::string("/dev/full")}) {
    const auto error = WriteMapPage(map, bad);
    ASSERT_TRUE(error) << bad;
    EXPECT_EQ(error->path, bad);
    EXPECT_FALSE(error->reason.empty());
  }
  EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "taken.html"));
  EXPECT_TRUE(std::filesystem::is_empty(folder.path() / "taken.html"));
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "none"));
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path()))
    ++files;
  EXPECT_EQ(files, 2u);  // map.html and the folder, no leftover new file
}

}  // namespace
}  // namespace interactive
