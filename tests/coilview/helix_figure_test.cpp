/*
 * Checks the figure made from a helix layout at three stages: the input built from the model, the
 * laid-out figure with measured text, and the SVG and PNG files that the plot command writes. The
 * first two work on a model prepared directly, in a fixed order: start, then place the missing
 * point, then build the figure. The last goes through a coilview-batch session and reads the files
 * back.
 */
#include "batch/coilview/helix_figure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "batch/coilview/coilview_batch.h"
#include "coilview_run.h"
#include "figure/map_figure.h"
#include "helix/helix_test_support.h"
#include "render/figure/figure_picture.h"
#include "render/gui_session.h"
#include "support/file_bytes.h"
#include "support/picture_file.h"
#include "support/scratch_folder.h"

namespace {

using coilview_test::BatchRun;
using coilview_test::RunWords;
using test_support::FileBytes;

// Collects the content of the text elements in document order, so the front entry is the first one
// written. The pattern takes only elements without nested tags, and character entities are left as
// they are.
std::vector<std::string> SvgTexts(const std::string& svg) {
  static const std::regex kText(R"re(<text [^>]*>([^<]*)</text>)re");
  std::vector<std::string> texts;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), kText); it != std::sregex_iterator();
       ++it)
    texts.push_back((*it)[1]);
  return texts;
}

// Narrows to double and prints six significant digits without trailing zeros, so 0.0250000 becomes
// 0.025; the figure's title has to use the same form.
std::string Shortest6(helix::Extended value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.6g", static_cast<double>(value));
  return buffer;
}

// Sets only the switch; that point 27 is the one left out comes from the default settings.
helix::MappingSettings LeavingOut27() {
  helix::MappingSettings settings;
  settings.createMissingPoint = 1;
  return settings;
}

TEST(HelixFigureTest, PointsAreNumberedAsTheHelixCountsThemAndTheLeftOutOneStandsApart) {
  helix::HelixModel model = helixtest::StartedModel();
  const helix::MappingSettings settings = LeavingOut27();
  helixtest::Start(model, settings);
  helix::PlaceMissingPoint(model, settings);
  const figure::MapFigureInput input = batch::coilview::HelixFigureOf(model, settings);
  // The left-out point keeps a place in the figure, so the count is 51 although only 50 points are
  // mapped.
  ASSERT_EQ(input.points.size(), 51u);
  // Slots 27 to 49 hold points 28 to 50; slot 50 holds point 27.
  for (int slot = 0; slot < 50; ++slot)
    EXPECT_EQ(input.points[static_cast<std::size_t>(slot)].label,
              std::to_string(slot < 27 ? slot : slot + 1));
  EXPECT_EQ(input.points[50].label, "27");
  EXPECT_EQ(input.groups[static_cast<std::size_t>(input.points[50].group)].name, "left-out point");
  EXPECT_EQ(input.groups[static_cast<std::size_t>(input.points[50].group)].shape,
            figure::MarkerShape::Diamond);
  EXPECT_EQ(input.title, "Helix of 51 points, point 27 left out, error " + Shortest6(model.error));
  // Turned lengthwise, a turn of the layout: distances stay.
  EXPECT_LT(input.points[0].x, input.points[49].x);
  // A turn changes coordinates but no distances, so the figure and the model are compared by
  // distances from slot 0, with a small tolerance for arithmetic in double.
  const auto Distance = [](double ax, double ay, double bx, double by) {
    return std::hypot(ax - bx, ay - by);
  };
  // Slots near and far, and slot 50, so the left-out point must have been turned along with the
  // others.
  for (const int j : {1, 26, 49, 50})
    EXPECT_NEAR(
        Distance(input.points[0].x, input.points[0].y, input.points[j].x, input.points[j].y),
        Distance(static_cast<double>(model.position[0].x), static_cast<double>(model.position[0].y),
                 static_cast<double>(model.position[j].x),
                 static_cast<double>(model.position[j].y)),
        1e-12);

  helix::HelixModel plain = helixtest::StartedModel();
  helixtest::Start(plain, helix::MappingSettings{});
  const figure::MapFigureInput all =
      batch::coilview::HelixFigureOf(plain, helix::MappingSettings{});
  // With no point left out, slot and point numbers agree up to the end, and slot 50 falls into the
  // ordinary group 0.
  ASSERT_EQ(all.points.size(), 51u);
  EXPECT_EQ(all.points[50].label, "50");
  EXPECT_EQ(all.points[50].group, 0);
  EXPECT_EQ(all.title, "Helix of 51 points, error " + Shortest6(plain.error));
}

// The figure as the painter's fonts lay it out: no number covers another or
// any point.
TEST(HelixFigureTest, NumbersCoverNoNumberAndNoPoint) {
  // Comes first because the layout below measures its text with the painter's fonts.
  render::EnsureGuiApplication("coilview-batch");
  helix::HelixModel model = helixtest::StartedModel();
  const helix::MappingSettings settings = LeavingOut27();
  helixtest::Start(model, settings);
  helix::PlaceMissingPoint(model, settings);
  const figure::Figure f =
      figure::LayOutMap(batch::coilview::HelixFigureOf(model, settings), render::MeasureFigureText);
  std::vector<figure::Box> labels, points;
  for (const figure::Text& t : f.texts)
    if (t.role == figure::FontRole::Label) labels.push_back(t.box);
  for (std::size_t m = 2; m < f.markers.size(); ++m) {  // after the two legend swatches
    const figure::Marker& k = f.markers[m];
    // Turns centre and radius into the enclosing square: radius 4 at (100, 50) gives left 96, top
    // 46 and sides of 8.
    points.push_back({k.x - k.radius, k.y - k.radius, 2 * k.radius, 2 * k.radius});
  }
  ASSERT_EQ(labels.size(), 51u);
  ASSERT_EQ(points.size(), 51u);
  // Each pair of labels is compared once, 51 * 50 / 2 = 1275 pairs, and each label with all 51
  // points, its own included.
  for (std::size_t i = 0; i < labels.size(); ++i) {
    for (std::size_t j = i + 1; j < labels.size(); ++j)
      EXPECT_EQ(figure::OverlapArea(labels[i], labels[j]), 0) << i << " " << j;
    for (const figure::Box& p : points) EXPECT_EQ(figure::OverlapArea(labels[i], p), 0) << i;
  }
  // The layout takes the width, and the canvas is no taller than it needs.
  double left = f.width, right = 0;
  for (const figure::Box& p : points) {
    // The start values are the opposite edges of the canvas, so the first point already replaces
    // them.
    left = std::min(left, p.left);
    right = std::max(right, p.right());
  }
  EXPECT_GT(right - left, 0.8 * f.width);
  EXPECT_LT(f.height, 0.6 * f.width);
}

TEST(HelixFigureTest, PlotWritesTheFigureAndRefusesWhatItCannotWrite) {
  test_support::ScratchFolder folder;
  const std::string svgPath = (folder.path() / "helix.svg").string();
  // The capital ending is deliberate: the format must be recognised whatever the case.
  const std::string pngPath = (folder.path() / "helix.PNG").string();
  const BatchRun run = RunWords(
      {"settings", "50", "1.00", "27", "on", "start", "project", "plot", svgPath, "plot", pngPath});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const std::vector<std::string> texts = SvgTexts(FileBytes(svgPath));
  // Whole texts are compared, so the 5 in "50" does not count as point 5, and each number must
  // appear exactly once.
  for (int point = 0; point <= 50; ++point)
    EXPECT_EQ(std::count(texts.begin(), texts.end(), std::to_string(point)), 1) << point;
  for (const char* text : {"helix point (50)", "left-out point (1)"})
    EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
  // Searched as a part of a text, since a computed number may stand before these words.
  EXPECT_NE(std::find_if(texts.begin(), texts.end(),
                         [](const std::string& t) {
                           return t.find(" of the largest helix distance") != std::string::npos;
                         }),
            texts.end());
  EXPECT_EQ(texts.front().rfind("Helix of 51 points, point 27 left out,", 0), 0u) << texts.front();
  const test_support::Picture png = test_support::LoadPicture(pngPath);
  EXPECT_EQ(png.width, 1000);
  EXPECT_LT(png.height, 600);

  const BatchRun wrong = RunWords({"start", "plot", "helix.jpg"});
  // A wrong ending is a usage error, status 2; below, a good name in a folder that does not exist
  // fails only on writing, status 1.
  EXPECT_EQ(wrong.status, 2);
  EXPECT_EQ(wrong.err.rfind(
                "coilview-batch: plot needs a FILE ending in .png or .svg, not \"helix.jpg\"\n", 0),
            0u);
  const std::string missing = (folder.path() / "no" / "helix.png").string();
  const BatchRun unwritable = RunWords({"plot", missing});
  EXPECT_EQ(unwritable.status, 1);
  EXPECT_EQ(unwritable.err,
            "File Error: Cannot write \"" + missing + "\": No such file or directory.\n");
}

}  // namespace
