#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "batch/aminomap/aminomap_commands.h"
#include "batch_run.h"
#include "core/numeric.h"
#include "platform/headless/scripted_shell.h"
#include "render/gui_session.h"
#include "resources/aminomap/aminomap_dialogs.h"
#include "resources/aminomap/aminomap_resources.h"
#include "support/picture_file.h"
#include "ui/main_window.h"
#include "ui/view_state.h"

namespace {

using batch_test::RunWords;
using batch_test::ScratchFolder;

using test_support::Picture;

constexpr platform::Rgb kBlack{0, 0, 0};
constexpr platform::Rgb kWhite{255, 255, 255};
constexpr platform::Rgb kRed{255, 0, 0};

struct Pixel {
  int x, y;
  platform::Rgb colour;
};

void ExpectPixels(const Picture& image, const std::vector<Pixel>& pixels) {
  for (const Pixel& pixel : pixels) {
    SCOPED_TRACE(testing::Message() << "pixel " << pixel.x << ", " << pixel.y);
    EXPECT_EQ(image.At(pixel.x, pixel.y), pixel.colour);
  }
}

// The window's client area at its size at creation: the outer 800 x 700 less
// the menu bar and the scroll bars.
platform::ClientSize ClientArea() {
  const platform::ClientSize size =
      render::DefaultClientSize(batch::aminomap::kProgramName, ui::MainWindow::Spec());
  EXPECT_GT(size.width, 700);
  EXPECT_LT(size.width, 800);
  EXPECT_GT(size.height, 610);
  EXPECT_LT(size.height, 700);
  return size;
}

Picture Rendered(const std::vector<std::string>& words, const std::string& path) {
  const batch_test::BatchRun run = RunWords(words);
  EXPECT_EQ(run.status, 0) << run.err;
  Picture image = test_support::LoadPicture(path);
  const platform::ClientSize size = ClientArea();
  EXPECT_EQ(image.width, size.width);
  EXPECT_EQ(image.height, size.height);
  if (image.width != size.width || image.height != size.height) {
    image = {
        size.width,
        size.height,
        {static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height), kWhite}};
  }
  return image;
}

TEST(RenderCommand, StartUpPictureHasTheFrameBoxAndBackgroundWhereTheWindowShowsThem) {
  ScratchFolder folder;
  const std::string path = (folder.path() / "start.png").string();
  const Picture image = Rendered({"render", path}, path);
  // The frame from (100, 60) to (650, 610), right and bottom exclusive; the
  // inner square from (238, 198) to (512, 472).
  ExpectPixels(
      image,
      {
          {100, 300, kBlack}, {649, 300, kBlack}, {300, 60, kBlack},
          {300, 609, kBlack}, {99, 300, kWhite},  {650, 300, kWhite},
          {101, 300, kWhite}, {648, 300, kWhite}, {300, 59, kWhite},
          {300, 610, kWhite}, {300, 61, kWhite},  {300, 608, kWhite},
          {238, 300, kBlack}, {511, 300, kBlack}, {300, 198, kBlack},
          {300, 471, kBlack}, {237, 300, kWhite}, {512, 300, kWhite},
          {300, 472, kWhite}, {400, 350, kWhite}, {image.width - 1, image.height - 1, kWhite},
      });
  // The iteration box at (10, 10), 40 x 20, bordered, with "0" in its middle.
  ExpectPixels(image, {{10, 20, kBlack},
                       {49, 20, kBlack},
                       {30, 10, kBlack},
                       {30, 29, kBlack},
                       {9, 20, kWhite},
                       {50, 20, kWhite},
                       {12, 20, kWhite},
                       {47, 20, kWhite}});
  // The digit's dark pixels lie in the middle of the box, clear of the border.
  int dark = 0, top = 30, bottom = 0;
  for (int x = 11; x < 49; ++x) {
    for (int y = 11; y < 29; ++y) {
      if (!image.Dark(x, y)) continue;
      ++dark;
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  EXPECT_GT(dark, 3);
  EXPECT_GE(top, 13);
  EXPECT_LE(bottom, 26);
  EXPECT_LE(std::abs((top - 11) - (28 - bottom)), 1);
  // Text of the status lines near (70, 0) and (450, 20).
  int textPixels = 0;
  for (int x = 70; x < 300; ++x)
    for (int y = 0; y < 40; ++y) textPixels += image.Dark(x, y) ? 1 : 0;
  EXPECT_GT(textPixels, 100);
}

TEST(RenderCommand, ZoomedPictureIsSeenThroughTheScrollPosition) {
  ScratchFolder folder;
  const std::string path = (folder.path() / "zoom.png").string();
  const Picture image = Rendered({"zoom", "render", path}, path);
  // Canvas (350, 320)-(850, 820) shown from (200, 240): the box and the status
  // lines have scrolled out of sight.
  ExpectPixels(image, {{150, 300, kBlack},
                       {649, 300, kBlack},
                       {400, 80, kBlack},
                       {400, 579, kBlack},
                       {149, 300, kWhite},
                       {650, 300, kWhite},
                       {400, 79, kWhite},
                       {400, 580, kWhite},
                       {10, 20, kWhite},
                       {30, 10, kWhite}});
  for (int x = 0; x < image.width; ++x)
    for (int y = 0; y < 60; ++y) ASSERT_EQ(image.At(x, y), kWhite) << x << ", " << y;
}

// A protein's x and y from the CSV export of protein 1.
std::pair<double, double> FirstPosition(const std::string& csv) {
  std::istringstream lines(csv);
  std::string line;
  std::getline(lines, line);
  std::getline(lines, line);
  std::vector<std::string> fields;
  std::istringstream cells(line);
  for (std::string cell; std::getline(cells, cell, ',');) fields.push_back(cell);
  // number, name, residues, the twenty fractions, then x and y
  return {std::stod(fields.at(23)), std::stod(fields.at(24))};
}

TEST(RenderCommand, MarkerOfAProteinIsRedAtItsPoint) {
  ScratchFolder folder;
  const std::string sequences = folder.Write("one.seq", ">P1;A\r\nONE\r\nACDEFG*\r\n");
  const std::string path = (folder.path() / "one.png").string();
  const batch_test::BatchRun run =
      RunWords({"open-seq", sequences, "export-csv", "-", "render", path});
  ASSERT_EQ(run.status, 0) << run.err;
  const auto [x, y] = FirstPosition(run.out);
  const ui::ViewState view;
  const int centreX = ui::CanvasX(view, x);
  const int centreY = ui::CanvasY(view, y);
  const Picture image = test_support::LoadPicture(path);
  ASSERT_EQ(image.width, ClientArea().width);
  ExpectPixels(image, {{centreX - 4, centreY - 4, kRed},
                       {centreX + 3, centreY - 4, kRed},
                       {centreX - 4, centreY + 3, kRed},
                       {centreX, centreY - 1, kWhite}});
}

TEST(RenderCommand, SvgHoldsTheSamePictureAsVectors) {
  ScratchFolder folder;
  const std::string path = (folder.path() / "start.svg").string();
  const batch_test::BatchRun run = RunWords({"render", path});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string svg = folder.Read("start.svg");
  EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
  const platform::ClientSize size = ClientArea();
  EXPECT_NE(svg.find("viewBox=\"0 0 " + std::to_string(size.width) + " " +
                     std::to_string(size.height) + "\""),
            std::string::npos);
  EXPECT_NE(svg.find("0 - # of Iterations"), std::string::npos);
  EXPECT_NE(svg.find("0.00000000000000E+0000 - Previous Error"), std::string::npos);
}

TEST(RenderCommand, OtherExtensionsAreAUsageErrorBeforeAnythingRuns) {
  ScratchFolder folder;
  for (const char* name : {"map.jpg", "png", "map.png.txt", ""}) {
    const batch_test::BatchRun wrong = RunWords({"--keep-going", "status", "render", name});
    EXPECT_EQ(wrong.status, 2);
    EXPECT_EQ(wrong.out, "");  // status did not run either
    EXPECT_EQ(wrong.err.rfind("aminomap-batch: render needs a FILE ending in .png or .svg, not \"" +
                                  std::string(name) + "\"\nusage: ",
                              0),
              0u)
        << wrong.err;
  }
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST(RenderCommand, UnwritableFilesFail) {
  ScratchFolder folder;
  const std::string missing = (folder.path() / "no-such-folder" / "map.png").string();
  const batch_test::BatchRun unwritable = RunWords({"render", missing});
  EXPECT_EQ(unwritable.status, 1);
  EXPECT_NE(unwritable.err.find("File Error: Cannot write \"" + missing + "\""), std::string::npos)
      << unwritable.err;
}

// The picture goes to exactly the name given, whatever Qt would make of it.
TEST(RenderCommand, WritesExactlyTheFileNamed) {
  for (const std::string name : {".png", ":map.png", "\xff\xfe map.png", ".SVG"}) {
    ScratchFolder folder;
    const batch_test::BatchRun run = RunWords({"render", name});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    std::vector<std::string> written;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
      written.push_back(entry.path().filename().string());
    EXPECT_EQ(written, std::vector<std::string>{name});
    const std::string bytes = folder.Read(name);
    EXPECT_EQ(bytes.substr(0, name == ".SVG" ? 5 : 4), name == ".SVG" ? "<?xml" : "\x89PNG");
  }
}

TEST(ClusterCommand, BadWordsAreAUsageErrorBeforeAnythingRuns) {
  const std::vector<std::vector<std::string>> bad = {
      {"maybe", "1"}, {"on", "0"}, {"on", "5"}, {"off", "12"}, {"ON", "1"}, {"on", ""},
  };
  for (const std::vector<std::string>& arguments : bad) {
    const batch_test::BatchRun run = RunWords({"status", "cluster", arguments[0], arguments[1]});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(
        run.err.rfind("aminomap-batch: cluster needs on or off and a CLASS from 1 to 4, not \"" +
                          arguments[0] + " " + arguments[1] + "\"\n",
                      0),
        0u)
        << run.err;
  }
}

// The last line of status output.
std::string LastLine(const std::string& text) {
  const std::size_t end = text.size() - 1;
  return text.substr(text.rfind('\n', end - 1) + 1);
}

TEST(ClusterCommand, StatusShowsTheMedianWhileTheClusterIsShown) {
  // The same session driven directly: the dialog confirmed with class 3.
  platform::headless::ScriptedShell shell{ui::MainWindow::Spec()};
  ui::MainWindow window(shell);
  shell.Attach(window);
  shell.QueueDialog([](platform::DialogValues& values) {
    values.checks[resources::aminomap::kPaintClusterCheckId] = true;
    for (int k = 0; k < 4; ++k)
      values.checks[resources::aminomap::kFirstClassButtonId + k] = k == 2;
  });
  window.Run(resources::aminomap::kPaintCluster);
  ASSERT_TRUE(window.state().cluster.shown);

  const batch_test::BatchRun shown = RunWords({"cluster", "on", "3", "status"});
  ASSERT_EQ(shown.status, 0) << shown.err;
  EXPECT_EQ(LastLine(shown.out),
            "cluster-median: " + core::FormatSci(window.state().cluster.median, 23) + "\n");

  const batch_test::BatchRun hidden =
      RunWords({"cluster", "on", "3", "cluster", "off", "3", "status"});
  ASSERT_EQ(hidden.status, 0) << hidden.err;
  EXPECT_EQ(hidden.out.find("cluster-median"), std::string::npos);
  EXPECT_EQ(LastLine(hidden.out).rfind("error: ", 0), 0u);
}

}  // namespace
