#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <string>
#include <vector>

#include "helix/helix_window.h"
#include "platform/qt/main_frame.h"
#include "platform/qt/qt_shell.h"
#include "qt_test_support.h"

namespace {

using platform_test::ProcessEventsUntil;

// coilview's window on the screen, its menu entries by text.
class CoilviewFrameTest : public ::testing::Test {
 protected:
  CoilviewFrameTest() {
    frame.SetClient(&window);
    frame.show();
    ProcessEventsUntil([this] { return frame.isVisible(); });
  }
  ~CoilviewFrameTest() override { frame.SetClient(nullptr); }

  QAction* Entry(const QString& text) {
    for (QAction* entry : frame.menuBar()->actions())
      if (entry->text() == text) return entry;
    return nullptr;
  }
  QImage Picture() {
    shell.CopyClientAreaToClipboard();
    return QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
  }

  platform::qt::MainFrame frame{helix::HelixWindow::Spec()};
  platform::qt::QtShell shell{frame};
  helix::HelixWindow window{shell};
};

TEST_F(CoilviewFrameTest, TitlePlaceMenuAndNoChild) {
  EXPECT_EQ(frame.windowTitle(), "Lumaplot of Helix");
  EXPECT_EQ(frame.size(), QSize(900, 720));
  EXPECT_EQ(frame.pos(), QPoint(25, 15));
  EXPECT_EQ(frame.view().viewport()->findChild<QLabel*>(), nullptr);
  std::vector<QString> entries;
  for (QAction* entry : frame.menuBar()->actions()) entries.push_back(entry->text());
  EXPECT_EQ(entries,
            (std::vector<QString>{"&Start Projection", "&Project missing Point", "Options"}));
  ASSERT_EQ(Entry("&Start Projection")->menu(), nullptr);
  QMenu* options = Entry("Options")->menu();
  ASSERT_NE(options, nullptr);
  ASSERT_EQ(options->actions().size(), 1);
  EXPECT_EQ(options->actions()[0]->text(), "Settings...");
}

TEST_F(CoilviewFrameTest, StartFromTheMenuBarShowsTheCentredLayout) {
  Entry("&Start Projection")->trigger();
  EXPECT_GT(window.model().error, 0.0L);
  const QImage picture = Picture();
  ASSERT_FALSE(picture.isNull());
  // Point 24's red marker round (270, 280), the frame's corner at (20, 30).
  EXPECT_EQ(picture.pixel(266, 280) & 0xffffff, 0xff0000u);
  EXPECT_EQ(picture.pixel(20, 30) & 0xffffff, 0u);
  frame.close();
  EXPECT_FALSE(frame.isVisible());
}

}  // namespace
