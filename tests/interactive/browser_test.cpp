// The page in a real browser: headless Chromium loads it with "#selftest",
// the page's own scripted session hovers, zooms, drags and toggles the
// legend, and the test reads the outcome back from the document.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "interactive/map_page.h"
#include "support/child_run.h"
#include "support/scratch_folder.h"

namespace interactive {
namespace {

// AMINOMAP_CHROMIUM, else chromium or chromium-browser on PATH.
std::optional<std::string> FindChromium() {
  if (const char* setting = std::getenv("AMINOMAP_CHROMIUM"); setting && *setting)
    return std::string(setting);
  const char* path = std::getenv("PATH");
  std::istringstream folders(path ? path : "");
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    for (const char* name : {"chromium", "chromium-browser"}) {
      const std::filesystem::path candidate = std::filesystem::path(folder) / name;
      if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
  }
  return std::nullopt;
}

std::string Unescaped(std::string text) {
  const std::pair<const char*, const char*> entities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&nbsp;", "\xC2\xA0"}, {"&amp;", "&"}};
  for (const auto& [entity, character] : entities) {
    const std::string from = entity;
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + 1))
      text.replace(at, from.size(), character);
  }
  return text;
}

struct Session {
  std::string title;
  std::map<std::string, std::string> report;  // "key: value" lines of the self-test
  std::string legend;
  std::string text;  // the self-test's whole report
  std::string dom;
};

// Chromium's headless flags for a closed network; the sandbox only off for
// root, where Chromium refuses to start with it.
std::vector<std::string> ChromiumFlags(const std::filesystem::path& profile) {
  std::vector<std::string> flags = {"--headless",
                                    "--disable-gpu",
                                    "--disable-quic",
                                    "--no-first-run",
                                    "--disable-background-networking",
                                    "--disable-component-update",
                                    "--disable-sync",
                                    "--hide-scrollbars",
                                    "--window-size=1200,900",
                                    "--user-data-dir=" + profile.string()};
  if (geteuid() == 0) flags.push_back("--no-sandbox");
  return flags;
}

Session RunSelfTest(const std::string& chromium, const std::filesystem::path& page,
                    const std::filesystem::path& folder, int point) {
  std::vector<std::string> arguments = ChromiumFlags(folder / "profile");
  arguments.push_back("--dump-dom");
  arguments.push_back("file://" + page.string() + "#selftest&point=" + std::to_string(point));
  const test_support::ProgramRun run =
      test_support::RunChild(chromium, arguments, {.limit = std::chrono::seconds(120)});
  Session session;
  session.dom = run.out;
  EXPECT_TRUE(run.status == 0 && !run.timedOut)
      << chromium << " " << testing::PrintToString(arguments) << "\nexit " << run.status
      << (run.timedOut ? " (killed when its time was up)" : "") << ", standard error:\n"
      << run.err;
  const auto between = [&](const std::string& open, const std::string& close) {
    const std::size_t start = session.dom.find(open);
    if (start == std::string::npos) return std::string();
    const std::size_t from = start + open.size();
    return Unescaped(session.dom.substr(from, session.dom.find(close, from) - from));
  };
  session.title = between("<title>", "</title>");
  session.legend = between("<ul id=\"legend\">", "</ul>");
  session.text = between("<pre id=\"selftest-result\">", "</pre>");
  std::istringstream lines(session.text);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t colon = line.find(": ");
    if (colon != std::string::npos) session.report[line.substr(0, colon)] = line.substr(colon + 2);
  }
  return session;
}

class Browser : public ::testing::Test {
 protected:
  void SetUp() override {
    chromium_ = FindChromium();
    if (!chromium_)
      GTEST_SKIP() << "no chromium on PATH (nor AMINOMAP_CHROMIUM): the page is not tried in a "
                      "browser; scripts/install-deps.sh installs it";
  }
  std::optional<std::string> chromium_;
  test_support::ScratchFolder folder_;
};

const std::string kHostile = "</script><script>alert(1)</script> & <b>bold</b>";

PageMap FewPoints() {
  PageMap map;
  map.title = "five proteins";
  map.distanceUnit = "composition distance";
  map.fieldNames = {"family", "length"};
  map.categories = {
      {"alpha", {0xCC, 0x66, 0x77}}, {"beta", {0x11, 0x77, 0x33}}, {"unused", {0, 0, 0}}};
  map.points = {
      {"P1", "first", "", {"globin", "142"}, 0, 0, 0},
      {"sp|Q1|EVIL_HUMAN", kHostile, "Homo sapiens", {"kinase", ""}, 0.1, 0.05, 1},
      {"P3", "third", "", {}, 0.2, 0.1, 0},
      {"P4", "fourth", "Mus musculus", {"", "31"}, 0.05, 0.2, 1},
      {"P5", "fifth", "", {}, 0.15, -0.05, 0},
  };
  return map;
}

TEST_F(Browser, HoverZoomDragAndLegendWorkAndUserTextStaysText) {
  const std::filesystem::path page = folder_.path() / "map.html";
  ASSERT_FALSE(WriteMapPage(FewPoints(), page.string()));
  const Session session = RunSelfTest(*chromium_, page, folder_.path(), 1);
  ASSERT_EQ(session.title, "selftest passed") << session.text;
  EXPECT_EQ(session.report.at("failures"), "none");
  EXPECT_EQ(session.report.at("hovered"), "1");
  EXPECT_EQ(session.report.at("tooltip-shown"), "true");
  EXPECT_EQ(session.report.at("tooltip"), "sp|Q1|EVIL_HUMAN | " + kHostile +
                                              " | Organism: Homo sapiens | Group: beta |"
                                              " family: kinase");
  // Only the page's own two scripts: the description added none.
  EXPECT_EQ(session.report.at("scripts"), "2");
  EXPECT_EQ(session.report.at("drawn"), "#117733");
  EXPECT_EQ(session.report.at("hidden-drawn"), "none");
  EXPECT_EQ(session.report.at("zoom"), "1.8221");
  EXPECT_EQ(session.report.at("drag"), "40.000 25.000");
  EXPECT_EQ(session.report.at("picks"), "480 of 480");
  EXPECT_NE(session.report.at("scale-bar").find(" composition distance"), std::string::npos);
  // The legend lists the categories that occur, with their counts.
  EXPECT_NE(session.legend.find(">alpha</bdi><span class=\"count\"> (3)<"), std::string::npos)
      << session.legend;
  EXPECT_NE(session.legend.find(">beta</bdi><span class=\"count\"> (2)<"), std::string::npos);
  EXPECT_EQ(session.legend.find("unused"), std::string::npos);
  EXPECT_NE(session.report.at("page-width").find(" of 1200"), std::string::npos);
}

// A right-to-left override in a name and names of 3,000 characters: the
// self-test checks that each count still reads after its name and that the
// page is no wider than the window; each name is whole in its entry's title
// and in the tooltip's text.
TEST_F(Browser, NamesThatOverrideTheirDirectionOrRunOnKeepTheirPlace) {
  const std::string override = "evil\xE2\x80\xAE";  // U+202E
  std::string endless;
  for (int k = 0; k < 300; ++k) endless += "longername";
  PageMap map = FewPoints();
  map.title = endless + ": five proteins";
  map.fieldNames = {"fam" + override, endless};
  map.categories[0].name = override;
  map.categories[1].name = endless;
  map.points[1].fields = {"kinase", endless};
  const std::filesystem::path page = folder_.path() / "names.html";
  ASSERT_FALSE(WriteMapPage(map, page.string()));
  const Session session = RunSelfTest(*chromium_, page, folder_.path(), 1);
  ASSERT_EQ(session.title, "selftest passed") << session.text;
  EXPECT_EQ(session.report.at("failures"), "none");
  EXPECT_EQ(session.report.at("page-width"), "1200 of 1200");
  EXPECT_EQ(session.report.at("tooltip"),
            "sp|Q1|EVIL_HUMAN | " + kHostile + " | Organism: Homo sapiens | Group: " + endless +
                " | fam" + override + ": kinase | " + endless + ": " + endless);
  EXPECT_NE(session.legend.find("title=\"" + override + " (3)\""), std::string::npos)
      << session.legend;
  EXPECT_NE(session.legend.find("<bdi class=\"name\">" + override + "</bdi>"), std::string::npos);
  EXPECT_NE(session.legend.find("title=\"" + endless + " (2)\""), std::string::npos);
}

TEST_F(Browser, AHundredThousandPointsArePickedByTheGridAsByASearchOfAll) {
  PageMap map;
  map.title = "100,000 points";
  map.distanceUnit = "composition distance";
  for (int k = 0; k < 6; ++k)
    map.categories.push_back(
        {"family " + std::to_string(k), {static_cast<std::uint8_t>(40 * k), 100, 200}});
  std::mt19937 random(7);
  std::normal_distribution<double> spread(0, 0.02);
  for (int i = 0; i < 100000; ++i) {
    const int k = i % 6;
    map.points.push_back({"P" + std::to_string(i),
                          "protein " + std::to_string(i),
                          "",
                          {},
                          0.1 * k + spread(random),
                          0.05 * (k % 3) + spread(random),
                          k});
  }
  const std::filesystem::path page = folder_.path() / "large.html";
  ASSERT_FALSE(WriteMapPage(map, page.string()));
  const Session session = RunSelfTest(*chromium_, page, folder_.path(), 12345);
  ASSERT_EQ(session.title, "selftest passed") << session.text;
  EXPECT_NE(session.report.at("tooltip").find(" | Group: family "), std::string::npos);
  EXPECT_EQ(session.report.at("picks"), "480 of 480");
  std::cout << "100,000 points: drawn in " << session.report.at("draw-ms")
            << " ms, a hover picked in " << session.report.at("hover-ms") << " ms\n";
}

}  // namespace
}  // namespace interactive
