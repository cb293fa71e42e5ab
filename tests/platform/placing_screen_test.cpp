// The window on the screen while new sequences are placed: the progress is
// drawn straight onto the screen, and what it leaves there must be what a
// repaint shows, apart from the marks it keeps of each placed sequence.

#include <gtest/gtest.h>

#include <QImage>
#include <deque>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/qt/main_frame.h"
#include "platform/qt/qt_shell.h"
#include "qt_test_support.h"
#include "resources/aminomap/aminomap_resources.h"
#include "support/samples.h"
#include "support/scratch_folder.h"
#include "ui/main_window.h"
#include "ui/view_state.h"

namespace {

using platform_test::ProcessEventsUntil;

// The window's own shell, whose open dialogs take the queued paths: the
// dialogs are not what is looked at here.
class QueuedFilesShell : public platform::qt::QtShell {
 public:
  using QtShell::QtShell;
  std::optional<std::string> OpenFileDialog(std::string_view,
                                            std::span<const platform::FileFilter>) override {
    if (files.empty()) return std::nullopt;
    std::string path = files.front();
    files.pop_front();
    return path;
  }
  std::deque<std::string> files;
};

struct Box {
  int left, top, right, bottom;  // right and bottom exclusive
  bool Holds(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

// Where the progress marks of the placed sequences lie: each marker with the
// number at its centre, from the results file's coordinates (four decimals,
// so a pixel off at most: the boxes are wide).
std::vector<Box> PlacedMarks(const std::string& results, const ui::ViewState& view) {
  std::vector<Box> boxes;
  std::istringstream lines(results);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t x = line.find("\t\t") + 2;
    const std::size_t y = line.find("\t;") + 2;
    const int cx = ui::CanvasX(view, std::stold(line.substr(x)));
    const int cy = ui::CanvasY(view, std::stold(line.substr(y)));
    boxes.push_back({cx - 8, cy - 8, cx + 24, cy + 24});
  }
  return boxes;
}

TEST(PlacingScreenTest, AfterPlacingTheScreenIsTheRepaintApartFromEachPlacedMark) {
  test_support::ScratchFolder folder;
  platform::qt::MainFrame frame{ui::MainWindow::Spec()};
  QueuedFilesShell shell{frame};
  ui::MainWindow window{shell};
  frame.SetClient(&window);
  frame.show();
  ASSERT_TRUE(ProcessEventsUntil([&frame] { return frame.isVisible(); }));
  platform_test::MessageBoxAnswerer answerer;  // the reminder: OK

  shell.files = {folder.Write("map.seq", test_support::ReadSample("proteins64.seq"))};
  ASSERT_EQ(window.Run(resources::aminomap::kOpenSequences), ui::Outcome::Done);
  ASSERT_EQ(window.Run(resources::aminomap::kContinue), ui::Outcome::Done);
  // Where the picture drew the slot the placing uses, before it is placed.
  const ui::AppState& state = window.state();
  const int oldX = ui::CanvasX(state.view, state.data.slots[64].x);
  const int oldY = ui::CanvasY(state.view, state.data.slots[64].y);
  shell.files = {folder.Write("new.seq", test_support::ReadSample("new_sequences.seq"))};
  ASSERT_EQ(window.Run(resources::aminomap::kPlaceNewSequences), ui::Outcome::Done);
  ASSERT_EQ(answerer.seen().size(), 1u);

  const QImage screen =
      frame.view().viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  shell.RefreshView();
  const QImage repaint =
      frame.view().viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(screen.size(), repaint.size());

  std::vector<Box> kept = PlacedMarks(folder.Read("new.txt"), state.view);
  ASSERT_EQ(kept.size(), 3u);
  for (const Box& box : kept) ASSERT_FALSE(box.Holds(oldX, oldY)) << "the old marker is kept";
  // The iteration box counts in three characters during a run and without
  // leading blanks after a repaint; its number is the same.
  kept.push_back({10, 10, 50, 30});
  int differing = 0;
  for (int y = 0; y < screen.height(); ++y) {
    for (int x = 0; x < screen.width(); ++x) {
      bool inKept = false;
      for (const Box& box : kept) inKept = inKept || box.Holds(x, y);
      if (!inKept && screen.pixel(x, y) != repaint.pixel(x, y)) {
        if (differing++ < 5) ADD_FAILURE() << "differs at (" << x << ", " << y << ")";
      }
    }
  }
  EXPECT_EQ(differing, 0);
  frame.SetClient(nullptr);
}

}  // namespace
