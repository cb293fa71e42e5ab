#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "batch/aminomap/figure_input.h"
#include "batch_run.h"
#include "figure/group_palette.h"
#include "support/picture_file.h"
#include "support/samples.h"

namespace {

using batch_test::RunWords;
using batch_test::ScratchFolder;

ui::AppState StateWith(int n) {
  ui::AppState state;
  state.data.count = static_cast<std::int16_t>(n);
  state.data.shownCount = state.data.count;
  for (int slot = 0; slot <= n && slot < core::kSlotCount; ++slot)
    state.data.slots[static_cast<std::size_t>(slot)].name = "P" + std::to_string(slot + 1);
  return state;
}

// The texts of an SVG figure in painting order, each with where it starts.
struct SvgText {
  double x = 0, y = 0;
  std::string text;
};

std::vector<SvgText> SvgTexts(const std::string& svg) {
  static const std::regex kText(
      R"re(<text [^>]*\bx="([-0-9.]+)" y="([-0-9.]+)"[^>]*>([^<]*)</text>)re");
  std::vector<SvgText> texts;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), kText); it != std::sregex_iterator();
       ++it)
    texts.push_back({std::stod((*it)[1]), std::stod((*it)[2]), (*it)[3]});
  return texts;
}

// The lines of the title, the texts painted first in the title's font, joined.
std::string SvgTitle(const std::string& svg) {
  static const std::regex kTitleLine(R"re(<text [^>]*font-weight="700"[^>]*>([^<]*)</text>)re");
  std::string title;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), kTitleLine);
       it != std::sregex_iterator(); ++it)
    title += (title.empty() ? "" : " ") + std::string((*it)[1]);
  return title;
}

bool IsNumber(const std::string& text) {
  return !text.empty() && text.find_first_not_of("0123456789.-") == std::string::npos;
}

// The y axis's tick labels: numbers that do not stand on the x axis's line.
std::vector<std::string> YTickLabels(const std::string& svg) {
  std::vector<SvgText> numbers;
  for (const SvgText& t : SvgTexts(svg))
    if (IsNumber(t.text)) numbers.push_back(t);
  std::map<double, int> onLine;
  for (const SvgText& t : numbers) ++onLine[t.y];
  double xAxisLine = 0;
  int most = 0;
  for (const auto& [y, count] : onLine)
    if (count > most) {
      most = count;
      xAxisLine = y;
    }
  std::vector<std::string> labels;
  for (const SvgText& t : numbers)
    if (t.y != xAxisLine) labels.push_back(t.text);
  return labels;
}

std::string GroupNameOf(const figure::MapFigureInput& input, std::size_t point) {
  return input.groups[static_cast<std::size_t>(input.points[point].group)].name;
}

TEST(MapFigureInputTest, ClassTableGroupsBySlotAndCount) {
  const figure::MapFigureInput n64 = batch::aminomap::MapFigureOf(StateWith(64));
  ASSERT_EQ(n64.points.size(), 64u);
  struct Case {
    std::size_t slot;
    const char* group;
  };
  for (const Case& c : std::vector<Case>{
           {0, "alpha"}, {18, "alpha"}, {19, "beta"}, {34, "alpha+beta"}, {63, "alpha/beta"}})
    EXPECT_EQ(GroupNameOf(n64, c.slot), c.group) << c.slot;
  EXPECT_EQ(n64.points[19].label, "P20");
  // Colours colour-blind readers can tell apart, not the window's red and green.
  for (std::size_t g = 0; g < n64.groups.size(); ++g)
    EXPECT_EQ(n64.groups[g].colour, figure::GroupColour(g)) << n64.groups[g].name;
  EXPECT_EQ(n64.distanceUnit, "composition distance");

  const figure::MapFigureInput n200 = batch::aminomap::MapFigureOf(StateWith(200));
  EXPECT_EQ(GroupNameOf(n200, 120), "no class (121-129)");
  EXPECT_EQ(GroupNameOf(n200, 193), "no class (194 on)");
  EXPECT_EQ(GroupNameOf(n200, 130), "alpha");
}

TEST(MapFigureInputTest, ResultsPointsAndThePlacedSequenceHaveTheirNumbers) {
  ui::AppState state = StateWith(3);
  state.data.fileName = "/some/folder/three.seq";
  state.mapping.iterationCount = 50;
  state.mapping.error = 0.125L;
  state.data.showProjected = true;
  state.data.projectedCount = 2;
  state.data.projectedPoints[1] = {0.25L, 0.75L};
  state.data.placingMode = true;
  state.data.placedNumber = 4;
  state.data.slots[3].name = "NEW";
  state.data.slots[3].x = 0.5L;
  const figure::MapFigureInput input = batch::aminomap::MapFigureOf(state);
  EXPECT_EQ(input.title, "three.seq: 3 proteins, 50 iterations, error 0.125");
  ASSERT_EQ(input.points.size(), 6u);
  EXPECT_EQ(input.points[4].label, "2");
  EXPECT_EQ(input.points[4].x, 0.25);
  EXPECT_EQ(input.points[4].y, 0.75);
  EXPECT_EQ(GroupNameOf(input, 4), "results points");
  EXPECT_EQ(input.points[5].label, "4 NEW");
  EXPECT_EQ(input.points[5].x, 0.5);
  EXPECT_EQ(GroupNameOf(input, 5), "placed sequence");
  EXPECT_EQ(input.groups[static_cast<std::size_t>(input.points[4].group)].shape,
            figure::MarkerShape::Circle);
}

TEST(PlotCommandTest, TheSampleGivesAFigureWithNamesAsText) {
  ScratchFolder folder;
  const std::string sample = test_support::SamplePath("proteins64.seq");
  const batch_test::BatchRun run = RunWords({"open-seq", sample, "settings", "100", "0.3",
                                             "continue", "plot", "map.svg", "plot", "map.png"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const std::string svg = folder.Read("map.svg");
  for (const char* text : {">MYGHOR<", ">ENOCAN<", ">alpha (19)<", ">beta (15)<",
                           ">alpha+beta (14)<", ">alpha/beta (16)<", " composition distance<"})
    EXPECT_NE(svg.find(text), std::string::npos) << text;
  EXPECT_EQ(SvgTitle(svg).rfind("proteins64.seq: 64 proteins, 100 iterations, error 0.0", 0), 0u)
      << SvgTitle(svg);
  // Printed 8.5 cm wide, a paper's column, every text is 7 pt or more: 29
  // of the figure's 1000 pixels.
  const std::regex size(R"re(<text [^>]*font-size="([0-9.]+)")re");
  int texts = 0;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), size); it != std::sregex_iterator();
       ++it, ++texts)
    EXPECT_GE(std::stod((*it)[1]) * 85 / 0.3527777 / 1000, 7.0);
  EXPECT_GT(texts, 64);
  const test_support::Picture png = test_support::LoadPicture((folder.path() / "map.png").string());
  EXPECT_EQ(png.width, 1000);
  // As tall as the round layout needs, within the tallest a figure gets.
  EXPECT_GT(png.height, 800);
  EXPECT_LE(png.height, 1000);
  EXPECT_NE(svg.find("viewBox=\"0 0 1000 " + std::to_string(png.height) + "\""), std::string::npos);
  int rose = 0, red = 0;
  for (const platform::Rgb& p : png.pixels) {
    rose += p == platform::Rgb{0xCC, 0x66, 0x77} ? 1 : 0;
    red += p == platform::Rgb{255, 0, 0} ? 1 : 0;
  }
  EXPECT_GT(rose, 19 * 20);  // the globins' markers
  EXPECT_EQ(red, 0);
}

TEST(PlotCommandTest, WrongNamesAreUsageErrorsAndUnwritableFilesFail) {
  ScratchFolder folder;
  const batch_test::BatchRun wrong = RunWords({"status", "plot", "map.jpg"});
  EXPECT_EQ(wrong.status, 2);
  EXPECT_EQ(wrong.out, "");
  EXPECT_EQ(
      wrong.err.rfind(
          "aminomap-batch: plot needs a FILE ending in .png, .svg or .html, not \"map.jpg\"", 0),
      0u);
  const std::string missing = (folder.path() / "no-such-folder" / "map.png").string();
  const batch_test::BatchRun unwritable = RunWords({"plot", missing});
  EXPECT_EQ(unwritable.status, 1);
  EXPECT_EQ(unwritable.err,
            "File Error: Cannot write \"" + missing + "\": No such file or directory.\n");
}

TEST(GroupsCommandTest, GroupsColourThePlotAndBadFilesChangeNothing) {
  ScratchFolder folder;
  const std::string sample = test_support::SamplePath("proteins64.seq");
  folder.Write("good.csv", "name,group\nMYGHOR,myoglobins\nMYGLYC,myoglobins\nTRYHUM,trypsins\n");
  folder.Write("unknown.csv", "name,group\nMYGHOR,x\nNOPE,y\n");
  folder.Write("bad.csv", "protein,family\nMYGHOR,x\n");
  const std::string missing = (folder.path() / "missing.csv").string();
  const batch_test::BatchRun run =
      RunWords({"--keep-going", "open-seq", sample, "plot", "classes.svg", "groups", "good.csv",
                "plot", "good.svg", "groups", "unknown.csv", "groups", "bad.csv", "groups", missing,
                "plot", "after.svg"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "Groups: \"unknown.csv\", line 3: no loaded protein is named \"NOPE\"; the groups "
            "stay as they were.\n"
            "Groups: \"bad.csv\", line 1: the header must be name,group; the groups stay as they "
            "were.\n"
            "File Error: Cannot read \"" +
                missing + "\": No such file or directory.\n");
  const std::string good = folder.Read("good.svg");
  for (const char* text : {">myoglobins (2)<", ">trypsins (1)<", ">no group (61)<", ">MYGHOR<"})
    EXPECT_NE(good.find(text), std::string::npos) << text;
  EXPECT_EQ(good.find(">alpha (19)<"), std::string::npos);
  EXPECT_NE(folder.Read("classes.svg").find(">alpha (19)<"), std::string::npos);
  EXPECT_EQ(folder.Read("after.svg"), good);  // the groups of good.csv still hold
}

TEST(PlotErrorsCommandTest, TheLastRunOfThreeIsDrawn) {
  ScratchFolder folder;
  const std::string sample = test_support::SamplePath("proteins64.seq");
  const batch_test::BatchRun run =
      RunWords({"open-seq", sample, "settings", "9", "0.3", "continue", "continue", "settings", "5",
                "0.3", "continue", "plot-errors", "errors.svg", "plot-errors", "errors.png"});
  ASSERT_EQ(run.status, 0) << run.err;
  // The title gives the first and last error of error.txt's run.
  const std::string errors = folder.Read("error.txt");
  std::vector<double> values;
  for (std::size_t at = errors.find("\r\n") + 2; at < errors.size();
       at = errors.find("\r\n", at) + 2)
    values.push_back(std::stod(errors.substr(at, 10)));
  ASSERT_EQ(values.size(), 5u);
  EXPECT_GT(values.front(), values.back());
  const std::string svg = folder.Read("errors.svg");
  const std::string title = SvgTitle(svg);
  const std::string start = "Mapping error of the last run: 5 iterations, ";
  ASSERT_EQ(title.rfind(start, 0), 0u) << title;
  const double first = std::stod(title.substr(start.size()));
  const double last = std::stod(title.substr(title.find("before the first, ") + 18));
  EXPECT_NEAR(first, values.front(), 1e-6);
  EXPECT_NEAR(last, values.back(), 1e-6);
  for (const char* text : {">iteration<", ">mapping error<", ">5<"})
    EXPECT_NE(svg.find(text), std::string::npos) << text;
  EXPECT_EQ(test_support::LoadPicture((folder.path() / "errors.png").string()).width, 1000);
}

TEST(PlotErrorsCommandTest, AfterASettledRunTheNumbersStillDiffer) {
  ScratchFolder folder;
  const std::string sample = test_support::SamplePath("proteins64.seq");
  const batch_test::BatchRun run = RunWords({"open-seq", sample, "settings", "200", "0.3",
                                             "continue", "continue", "plot-errors", "settled.svg"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string svg = folder.Read("settled.svg");
  // Every error of the run is 0.0677643 to six digits.
  const std::vector<std::string> labels = YTickLabels(svg);
  EXPECT_GE(labels.size(), 5u);
  EXPECT_EQ(std::set<std::string>(labels.begin(), labels.end()).size(), labels.size());
  EXPECT_NE(svg.find(">(mapping error − 0.06776"), std::string::npos);
  const std::string title = SvgTitle(svg);
  const std::regex numbers(
      R"re(iterations, ([0-9.]+) before the first, ([0-9.]+) before the last)re");
  std::smatch match;
  ASSERT_TRUE(std::regex_search(title, match, numbers)) << title;
  EXPECT_NE(match[1].str(), match[2].str());
  EXPECT_EQ(match[1].str().rfind("0.0677643", 0), 0u);
}

TEST(PlotErrorsCommandTest, AfterTheFirstRunTheErrorAxisIsLogarithmic) {
  ScratchFolder folder;
  const std::string sample = test_support::SamplePath("proteins64.seq");
  const batch_test::BatchRun run = RunWords(
      {"open-seq", sample, "settings", "50", "0.3", "continue", "plot-errors", "first.svg"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string svg = folder.Read("first.svg");
  EXPECT_NE(svg.find(">mapping error (log scale)<"), std::string::npos);
  const std::vector<std::string> labels = YTickLabels(svg);
  for (const char* tick : {"0.1", "1", "10"})
    EXPECT_NE(std::find(labels.begin(), labels.end(), tick), labels.end()) << tick;
}

TEST(PlotErrorsCommandTest, WithoutARunThereIsNothingToDraw) {
  ScratchFolder folder;
  for (const std::vector<std::string>& words : std::vector<std::vector<std::string>>{
           {"plot-errors", "e.png"},
           {"settings", "0", "0.3", "continue", "plot-errors", "e.png"}}) {
    const batch_test::BatchRun run = RunWords(words);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "aminomap-batch: plot-errors has no errors to draw: no mapping run of one or more "
              "iterations has ended\n");
  }
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "e.png"));
  EXPECT_EQ(RunWords({"plot-errors", "e.txt"}).status, 2);
}

}  // namespace
