#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScrollBar>
#include <vector>

#include "platform/palette.h"
#include "platform/qt/client_paint.h"
#include "platform/qt/main_frame.h"
#include "platform/qt/qt_shell.h"
#include "qt_test_support.h"
#include "resources/aminomap/aminomap_resources.h"
#include "ui/main_window.h"

namespace {

using platform::Canvas;
using platform::PenSpec;
using platform_test::ProcessEventsUntil;

constexpr QRgb kWhite = 0xffffff;
constexpr QRgb kLightGrey = 0xc0c0c0;
constexpr QRgb kRedPixel = 0xff0000;

// Paints a grey square from canvas (100, 100) to (119, 119) and keeps the
// commands it gets.
class SquareClient : public platform::WindowClient {
 public:
  void Paint(Canvas& canvas) override {
    ++paints;
    canvas.SelectPen(PenSpec::Null());
    canvas.SelectBrush(platform::BrushSpec::LightGrey);
    canvas.Rectangle(100, 100, 121, 121);
  }
  void Command(int id) override { commands.push_back(id); }

  int paints = 0;
  std::vector<int> commands;
};

class MainFrameTest : public ::testing::Test {
 protected:
  MainFrameTest() {
    frame.SetClient(&client);
    frame.show();
    ProcessEventsUntil([this] { return client.paints > 0; });
  }

  // What a paste of the clipboard's picture would show.
  QImage Copy() {
    shell.CopyClientAreaToClipboard();
    return QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
  }
  static QRgb At(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xffffff; }
  platform::qt::ChildBox& Child() {
    return *frame.view().viewport()->findChild<platform::qt::ChildBox*>();
  }

  SquareClient client;
  platform::qt::MainFrame frame{ui::MainWindow::Spec()};
  platform::qt::QtShell shell{frame};
};

TEST_F(MainFrameTest, TakesTitlePlaceSizeIconAndChildFromTheSpec) {
  EXPECT_EQ(frame.windowTitle(), "Lumaplot 7");
  EXPECT_EQ(frame.size(), QSize(800, 700));
  EXPECT_EQ(frame.pos(), QPoint(25, 30));
  EXPECT_FALSE(frame.windowIcon().isNull());
  EXPECT_EQ(Child().text(), "0");
  EXPECT_EQ(Child().geometry(), QRect(10, 10, 40, 20));
  // The client area lies below the menu bar.
  EXPECT_EQ(frame.view().viewport()->mapTo(&frame, QPoint(0, 0)).y(),
            frame.menuBar()->geometry().bottom() + 1);
}

TEST_F(MainFrameTest, MenuItemsSendTheirIdentifiersToTheClient) {
  for (QAction* popup : frame.menuBar()->actions()) {
    for (QAction* item : popup->menu()->actions()) {
      if (item->text() == "About..." || item->text() == "&Exit") item->trigger();
    }
  }
  // They arrive from the event loop, once the menu's own handling is done.
  EXPECT_TRUE(client.commands.empty());
  EXPECT_TRUE(ProcessEventsUntil([this] { return client.commands.size() == 2; }));
  EXPECT_EQ(client.commands, (std::vector<int>{24340, 601}));
}

TEST_F(MainFrameTest, ClipboardGetsTheVisibleClientAreaWithItsChild) {
  shell.RefreshView();
  const QImage picture = Copy();
  const platform::ClientSize client = shell.Client();
  ASSERT_GT(client.width, 200);
  EXPECT_EQ(picture.size(), QSize(client.width, client.height));
  EXPECT_EQ(At(picture, 100, 100), kLightGrey);
  EXPECT_EQ(At(picture, 119, 119), kLightGrey);
  EXPECT_EQ(At(picture, 120, 120), kWhite);
  EXPECT_EQ(At(picture, 10, 10), 0u);  // the child's border
  EXPECT_EQ(At(picture, 49, 29), 0u);
  EXPECT_EQ(At(picture, 30, 25), kWhite);
}

TEST_F(MainFrameTest, ScrollingMovesThePictureAndTheChild) {
  shell.ScrollTo(3, 2);
  EXPECT_EQ(shell.Scroll().h, 3);
  EXPECT_EQ(shell.Scroll().v, 2);
  const QImage picture = Copy();
  EXPECT_EQ(At(picture, 70, 80), kLightGrey);
  EXPECT_EQ(At(picture, 89, 99), kLightGrey);
  EXPECT_EQ(At(picture, 90, 100), kWhite);
  EXPECT_EQ(Child().pos(), QPoint(-20, -10));
  shell.ScrollTo(-5, 500);
  EXPECT_EQ(shell.Scroll().h, 0);
  EXPECT_EQ(shell.Scroll().v, 100);
}

TEST_F(MainFrameTest, ScrollBarsMoveByUnitsAndPages) {
  const platform::ClientSize client = shell.Client();
  const QScrollBar& across = *frame.view().horizontalScrollBar();
  const QScrollBar& down = *frame.view().verticalScrollBar();
  EXPECT_EQ(across.maximum(), 100);
  EXPECT_EQ(down.maximum(), 100);
  EXPECT_EQ(across.singleStep(), 1);
  EXPECT_EQ(across.pageStep(), (client.width + 1) / 10 - 1);
  EXPECT_EQ(down.pageStep(), (client.height + 1) / 10 - 1);
}

TEST_F(MainFrameTest, DrawNowShowsAtOnceWithoutPaintingAndTheNextRepaintReplacesIt) {
  shell.RefreshView();
  const int paints = client.paints;
  shell.DrawNow([](Canvas& canvas) {
    canvas.SelectPen(PenSpec::Palette(platform::kRed, 1));
    canvas.Rectangle(200, 200, 210, 210);
  });
  EXPECT_EQ(client.paints, paints);
  EXPECT_EQ(At(Copy(), 200, 200), kRedPixel);
  shell.RefreshView();
  EXPECT_EQ(client.paints, paints + 1);
  EXPECT_EQ(At(Copy(), 200, 200), kWhite);
}

TEST_F(MainFrameTest, DirectDrawingFollowsTheScrollPosition) {
  shell.RefreshView();
  shell.ScrollTo(3, 2);
  shell.DrawNow([](Canvas& canvas) {
    canvas.SelectPen(PenSpec::Palette(platform::kRed, 1));
    canvas.Rectangle(200, 200, 210, 210);
  });
  const QImage picture = Copy();
  EXPECT_EQ(At(picture, 170, 180), kRedPixel);
  EXPECT_EQ(At(picture, 200, 200), kWhite);  // where an unscrolled drawing would be
}

TEST_F(MainFrameTest, InvalidateViewPaintsWhenTheEventLoopRuns) {
  const int paints = client.paints;
  shell.InvalidateView();
  EXPECT_EQ(client.paints, paints);
  EXPECT_TRUE(ProcessEventsUntil([&] { return client.paints > paints; }));
}

TEST_F(MainFrameTest, ChildTextIsOnTheScreenBeforeTheEventLoopRuns) {
  const QImage before = Copy().copy(10, 10, 40, 20);
  shell.SetChildText(resources::aminomap::kIterationBoxId, "4711");
  EXPECT_EQ(Child().text(), "4711");
  EXPECT_NE(Copy().copy(10, 10, 40, 20), before);
  shell.SetChildText(resources::aminomap::kIterationBoxId + 1, "other");
  EXPECT_EQ(Child().text(), "4711");
}

TEST_F(MainFrameTest, HoldingTheButtonBeyondAnEdgeScrollsUntilReleased) {
  QWidget& area = *frame.view().viewport();
  const auto send = [&area](QEvent::Type type, QPoint at, Qt::MouseButtons held) {
    QMouseEvent event(type, at, area.mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(&area, &event);
  };
  send(QEvent::MouseButtonPress, {50, 50}, Qt::LeftButton);
  send(QEvent::MouseMove, {area.width() + 30, 50}, Qt::LeftButton);
  EXPECT_TRUE(ProcessEventsUntil([this] { return shell.Scroll().h >= 3; }));
  send(QEvent::MouseButtonRelease, {area.width() + 30, 50}, Qt::NoButton);
  const int released = shell.Scroll().h;
  ProcessEventsUntil([] { return false; }, 200);
  EXPECT_EQ(shell.Scroll().h, released);
  EXPECT_EQ(shell.Scroll().v, 0);
}

TEST_F(MainFrameTest, AMinimisedWindowPutsNothingOnTheClipboard) {
  QGuiApplication::clipboard()->setText("before");
  frame.showMinimized();
  shell.CopyClientAreaToClipboard();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
  EXPECT_TRUE(QGuiApplication::clipboard()->image().isNull());
}

TEST_F(MainFrameTest, AZeroSizedClientAreaPutsNothingOnTheClipboard) {
  QGuiApplication::clipboard()->setText("before");
  frame.view().viewport()->resize(0, 0);
  ASSERT_EQ(shell.Client().width, 0);
  shell.CopyClientAreaToClipboard();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
}

}  // namespace
