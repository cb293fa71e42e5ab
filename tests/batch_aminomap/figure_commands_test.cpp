#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "batch/aminomap/figure_input.h"
#include "batch_run.h"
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
  EXPECT_EQ(n64.groups[0].colour, (figure::Rgb{255, 0, 0}));
  EXPECT_EQ(n64.groups[3].colour, (figure::Rgb{0, 255, 0}));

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
  for (const char* text :
       {">MYGHOR<", ">ENOCAN<", ">alpha (19)<", ">beta (15)<", ">alpha+beta (14)<",
        ">alpha/beta (16)<", ">proteins64.seq: 64 proteins, 100 iterations, error "})
    EXPECT_NE(svg.find(text), std::string::npos) << text;
  const test_support::Picture png = test_support::LoadPicture((folder.path() / "map.png").string());
  EXPECT_EQ(png.width, 1000);
  EXPECT_EQ(png.height, 800);
  int red = 0;
  for (const platform::Rgb& p : png.pixels) red += p == platform::Rgb{255, 0, 0} ? 1 : 0;
  EXPECT_GT(red, 19 * 20);  // the globins' markers
}

TEST(PlotCommandTest, WrongNamesAreUsageErrorsAndUnwritableFilesFail) {
  ScratchFolder folder;
  const batch_test::BatchRun wrong = RunWords({"status", "plot", "map.jpg"});
  EXPECT_EQ(wrong.status, 2);
  EXPECT_EQ(wrong.out, "");
  EXPECT_EQ(wrong.err.rfind(
                "aminomap-batch: plot needs a FILE ending in .png or .svg, not \"map.jpg\"", 0),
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
  const std::string title = ">Mapping error of the last run: 5 iterations, ";
  const std::size_t at = svg.find(title);
  ASSERT_NE(at, std::string::npos);
  const double first = std::stod(svg.substr(at + title.size()));
  const double last = std::stod(svg.substr(svg.find("before the first, ", at) + 18));
  EXPECT_NEAR(first, values.front(), 1e-6);
  EXPECT_NEAR(last, values.back(), 1e-6);
  for (const char* text : {">iteration<", ">mapping error<", ">5<"})
    EXPECT_NE(svg.find(text), std::string::npos) << text;
  EXPECT_EQ(test_support::LoadPicture((folder.path() / "errors.png").string()).width, 1000);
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
