/*
 * Runs whole coilview-batch sessions in this process, one word list per session, and checks the
 * exit status, the output and the error text that come back. Where numbers matter, the same steps
 * are made directly on a helix model, and the printed values must agree with it. The status tells
 * failures apart: 1 for a command that was tried and failed, 2 for a command line refused before
 * any of it ran. Files go to a scratch folder.
 */
#include "batch/coilview/coilview_batch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "batch/coilview/coilview_commands.h"
#include "coilview_run.h"
#include "helix/helix_test_support.h"
#include "helix/window/helix_window.h"
#include "numeric/number_format.h"
#include "platform/headless/scripted_shell.h"
#include "platform/palette.h"
#include "render/gui_session.h"
#include "support/file_bytes.h"
#include "support/picture_file.h"
#include "support/scratch_folder.h"

namespace {

using coilview_test::BatchRun;
using coilview_test::RunWords;
using test_support::FileBytes;

// A line end at the very end of the text adds no empty last entry, while blank lines in between do
// count, so the size checks below are exact line counts.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Compared byte for byte, since a usage error prints its message and then this whole text.
const std::string kUsage =
    "usage: coilview-batch [--decline] [--keep-going] COMMAND [ARG...] [COMMAND [ARG...]]...\n"
    "commands:\n"
    "  settings ITERATIONS FACTOR MISSING on|off\n"
    "  start\n"
    "  project\n"
    "  export-csv FILE|-\n"
    "  status\n"
    "  render FILE\n"
    "  plot FILE\n";

TEST(CoilviewBatchTest, StatusAtStartUp) {
  const BatchRun run = RunWords({"status"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out,
            "error: 0.000000\nerror-exact: 0\ndistance-sum: 0\nactive: 51\nmissing: off 27\n");
  EXPECT_EQ(run.err, "");
}

TEST(CoilviewBatchTest, StartAndProjectAsTheWindowDoesThem) {
  const BatchRun run =
      RunWords({"settings", "50", "1.00", "27", "on", "start", "status", "project", "status"});
  EXPECT_EQ(run.status, 0);
  // The same commands on the window itself.
  helix::HelixModel model = helixtest::StartedModel();
  // Only the check box is set here; the passes, the factor and the point stay at their defaults,
  // which therefore have to match the words 50, 1.00 and 27 above.
  helix::MappingSettings settings;
  settings.createMissingPoint = 1;
  helixtest::Start(model, settings);
  // Copied before the missing point is placed, because the first status report comes before
  // project and the second after it, while both are checked against this one model.
  const helix::Extended startedError = model.error;
  const std::string started = numeric::ShortestText(startedError);
  const std::string startedSum = numeric::ShortestText(model.distanceSum);
  helix::PlaceMissingPoint(model, settings);
  const std::vector<std::string> lines = Lines(run.out);
  // Two reports of five lines: 0 to 4 follow start, 5 to 9 follow project.
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[0], "error: " + numeric::FormatFixed(startedError, 1, 6));
  EXPECT_EQ(lines[1], "error-exact: " + started);
  EXPECT_EQ(lines[2], "distance-sum: " + startedSum);
  EXPECT_EQ(lines[3], "active: 50");
  EXPECT_EQ(lines[4], "missing: on 27");
  EXPECT_EQ(lines[6], "error-exact: " + numeric::ShortestText(model.error));
  EXPECT_EQ(lines[7], "distance-sum: " + numeric::ShortestText(model.distanceSum));
  EXPECT_EQ(lines[8], "active: 50");
}

TEST(CoilviewBatchTest, ExportGivesEverySlotAsTheExactExtendedValue) {
  const BatchRun run = RunWords({"start", "export-csv", "-"});
  ASSERT_EQ(run.status, 0);
  helix::HelixModel model = helixtest::StartedModel();
  helixtest::Start(model, helix::MappingSettings{});
  const std::vector<std::string> lines = Lines(run.out);
  // The header and one line for each of the 51 slots.
  ASSERT_EQ(lines.size(), 52u);
  EXPECT_EQ(lines[0], "slot,x,y");
  for (int slot = 0; slot < 51; ++slot) {
    const std::string& line = lines[static_cast<std::size_t>(slot) + 1];
    SCOPED_TRACE(line);
    const std::size_t first = line.find(',');
    const std::size_t second = line.find(',', first + 1);
    ASSERT_NE(second, std::string::npos);
    EXPECT_EQ(line.substr(0, first), std::to_string(slot));
    // The text is parsed back and compared for equality, not nearness, so an export with too few
    // digits to restore the extended value fails here.
    EXPECT_EQ(numeric::ParseDecimal(line.substr(first + 1, second - first - 1)),
              model.position[slot].x);
    EXPECT_EQ(numeric::ParseDecimal(line.substr(second + 1)), model.position[slot].y);
  }
  EXPECT_EQ(run.out.find('\r'), std::string::npos);
}

TEST(CoilviewBatchTest, ExportToAFileAndAFailedWrite) {
  test_support::ScratchFolder folder;
  const std::filesystem::path path = folder.path() / "layout.csv";
  BatchRun run = RunWords({"export-csv", path.string(), "export-csv", "-"});
  ASSERT_EQ(run.status, 0);
  // One session exports twice, to the file and to standard output, and both must hold the same
  // bytes; the file is read raw, so a changed line end would show.
  EXPECT_EQ(FileBytes(path), run.out);
  EXPECT_EQ(run.out.substr(0, 11), "slot,x,y\n0,");

  // The folder "no" is never made, so the file cannot be created.
  const std::string missing = (folder.path() / "no" / "such.csv").string();
  run = RunWords({"export-csv", missing, "status"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");  // stopped at the failure
  EXPECT_EQ(run.err.rfind("File Error: ", 0), 0u);
  EXPECT_NE(run.err.find(missing), std::string::npos);
}

TEST(CoilviewBatchTest, ARefusedMissingPointFailsAndKeepsTheSettings) {
  BatchRun run = RunWords({"settings", "7", "0.5", "51", "on", "status"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "Validator: Value is not in the range 0 to 50.\n");
  EXPECT_EQ(run.out, "");

  // The first dialog is refused for -1, yet --keep-going lets the rest run. The second is
  // accepted: $1F is read as hexadecimal, 1 * 16 + 15 = 31. The status is still 1, so a later
  // success does not clear an earlier failure.
  run = RunWords({"--keep-going", "settings", "7", "0.5", "-1", "on", "status", "settings", "99999",
                  "abc", "$1F", "on", "status"});
  EXPECT_EQ(run.status, 1);
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[3], "active: 51");
  EXPECT_EQ(lines[4], "missing: off 27");
  EXPECT_EQ(lines[8], "active: 50");
  EXPECT_EQ(lines[9], "missing: on 31");
}

// The dialog keeps the old factor, silently, for a text it cannot take; the
// script is told which factor stays.
TEST(CoilviewBatchTest, AFactorTheDialogDoesNotTakeIsWarnedAboutAndKept) {
  // The reference run. A status report does not print the factor, so start is run with it and the
  // resulting error and distance sum show which factor was used.
  const BatchRun kept = RunWords({"settings", "20", "0.5", "27", "off", "start", "status"});
  ASSERT_EQ(kept.status, 0) << kept.err;
  for (const std::string text : {"nan", "inf", "1e308", "9e99", "0x10", "", "abc"}) {
    SCOPED_TRACE(text);
    const BatchRun run = RunWords({"settings", "20", "0.5", "27", "off", "settings", "20", text,
                                   "27", "off", "start", "status"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "Warning: The learning factor \"" + text +
                           "\" was not taken: it is not a number, or too large to store. The "
                           "learning factor stays 0.50.\n");
    // Equal output means that the second dialog left 0.5 in force; a factor changed without notice
    // would lead to another layout.
    EXPECT_EQ(run.out, kept.out);
  }
  // Negative, zero and very large factors are taken without a warning as long as they are numbers
  // that can be stored; no range is imposed on them.
  for (const char* text : {"0.25", "-0.5", "1e30", "0"}) {
    const BatchRun run = RunWords({"settings", "20", text, "27", "off"});
    EXPECT_EQ(run.status, 0) << text;
    EXPECT_EQ(run.err, "") << text;
  }
  // A refused dialog takes nothing and warns of nothing but its refusal.
  const BatchRun refused = RunWords({"settings", "20", "nan", "51", "on"});
  EXPECT_EQ(refused.err, "Validator: Value is not in the range 0 to 50.\n");
}

TEST(CoilviewBatchTest, TextsAreCutToWhatTheEditsHold) {
  // "999991" is typed into a five-character edit: 99999, whose low 16 bits
  // are -31073, so a start makes no pass; "0000027" becomes point 0.
  const BatchRun run =
      RunWords({"settings", "999991", "0.25", "0000027", "off", "start", "status"});
  // The cut is no error. For the passes, 99999 - 2 * 65536 = -31073; for the point, the part of
  // 0000027 that is kept is all zeros, so the 27 is lost.
  EXPECT_EQ(run.status, 0);
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "error: 3.033690");
  EXPECT_EQ(lines[4], "missing: off 0");
}

TEST(CoilviewBatchTest, UsageErrorsRunNothing) {
  const struct {
    // Each case pairs a command line with the first line of its error text; the usage text is
    // added in the loop.
    std::vector<std::string> words;
    std::string message;
  } cases[] = {
      {{}, "coilview-batch: no command given\n"},
      {{"status", "zoom"}, "coilview-batch: unknown command \"zoom\"\n"},
      {{"settings", "1", "2", "3"},
       "coilview-batch: settings needs ITERATIONS FACTOR MISSING on|off\n"},
      {{"status", "settings", "1", "2", "3", "yes"},
       "coilview-batch: settings needs on or off for the check box, not \"yes\"\n"},
  };
  for (const auto& c : cases) {
    const BatchRun run = RunWords(c.words);
    EXPECT_EQ(run.status, 2);
    // Two cases begin with a valid status command, and still nothing is printed: all the words are
    // checked before the first command runs.
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.message + kUsage);
  }
}

TEST(CoilviewBatchTest, RenderPaintsTheWindowsPicture) {
  test_support::ScratchFolder folder;
  const std::string path = (folder.path() / "helix.png").string();
  const BatchRun run = RunWords({"start", "render", path});
  ASSERT_EQ(run.status, 0) << run.err;
  const test_support::Picture picture = test_support::LoadPicture(path);
  // The client area of the 900 x 720 window: less the menu bar and scroll bars.
  const platform::ClientSize size =
      render::DefaultClientSize(batch::coilview::kProgramName, helix::HelixWindow::Spec());
  // Only bounds are given for the size, because the menu bar and scroll bars may differ between
  // systems; the picture must then match the computed size exactly.
  EXPECT_GT(size.width, 800);
  EXPECT_LT(size.width, 900);
  EXPECT_GT(size.height, 620);
  EXPECT_LT(size.height, 720);
  ASSERT_EQ(picture.width, size.width);
  ASSERT_EQ(picture.height, size.height);
  // The frame's corner, and red round the centred point 24 at (270, 280).
  EXPECT_TRUE(picture.Dark(20, 30));
  // Four pixels left of the centre, to hit the coloured ring and not what is drawn in the middle.
  // The next sample lies on empty background.
  EXPECT_EQ(picture.At(266, 280), (platform::Rgb{255, 0, 0}));
  EXPECT_EQ(picture.At(700, 600), (platform::Rgb{255, 255, 255}));

  // A name that is no picture is refused before anything runs.
  const BatchRun refused = RunWords({"start", "render", (folder.path() / "helix.bmp").string()});
  // Status 2 and not 1: the ending of the name is judged along with the command line, unlike a
  // path that turns out not to be writable.
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.out, "");
  EXPECT_NE(refused.err.find("coilview-batch: render needs a FILE ending in .png or .svg"),
            std::string::npos);
}

}  // namespace
