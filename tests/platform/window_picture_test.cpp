#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <memory>
#include <sstream>

#include "batch/aminomap/aminomap_batch.h"
#include "platform/qt/main_frame.h"
#include "platform/qt/qt_shell.h"
#include "qt_test_support.h"
#include "support/scratch_folder.h"
#include "ui/main_window.h"

namespace {

using platform_test::ProcessEventsUntil;

// The program's own window at its size at creation, with its own client.
class WindowPictureTest : public ::testing::Test {
 protected:
  WindowPictureTest() {
    frame.SetClient(&window);
    frame.show();
    ProcessEventsUntil([this] { return frame.isVisible() && !Shown().isNull(); });
  }
  ~WindowPictureTest() override { frame.SetClient(nullptr); }

  // The client area as the widgets draw it, child included.
  QImage Shown() {
    return frame.view().viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  }
  // What the batch driver's render writes for the start-up state.
  QImage Rendered() {
    const std::string path = (folder.path() / "start.png").string();
    std::ostringstream out, err;
    EXPECT_EQ(batch::aminomap::RunBatch({"render", path}, out, err), 0) << err.str();
    return QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_RGB32);
  }
  QMenu& Popup(const QString& text) {
    for (QAction* popup : frame.menuBar()->actions())
      if (popup->text() == text) return *popup->menu();
    ADD_FAILURE() << "no popup " << text.toStdString();
    return *frame.menuBar()->actions().front()->menu();
  }
  // Opens the popup over the client area and chooses the item by keyboard,
  // as a user would.
  void Choose(const QString& popupText, const QString& itemText) {
    QMenu& popup = Popup(popupText);
    popup.popup(frame.view().viewport()->mapToGlobal(QPoint(0, 0)));
    ASSERT_TRUE(ProcessEventsUntil([&popup] { return popup.isVisible(); }));
    for (QAction* item : popup.actions())
      if (item->text() == itemText) popup.setActiveAction(item);
    ASSERT_NE(popup.activeAction(), nullptr);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&popup, &press);
  }

  test_support::ScratchFolder folder;
  platform::qt::MainFrame frame{ui::MainWindow::Spec()};
  platform::qt::QtShell shell{frame};
  ui::MainWindow window{shell};
};

TEST_F(WindowPictureTest, RenderIsTheClientAreaOfTheWindowAtItsSizeAtCreation) {
  const platform::ClientSize size = platform::qt::DefaultClientSize(ui::MainWindow::Spec());
  EXPECT_EQ(shell.Client().width, size.width);
  EXPECT_EQ(shell.Client().height, size.height);
  EXPECT_LT(size.width, 800);
  EXPECT_LT(size.height, 700);
  const QImage shown = Shown();
  const QImage rendered = Rendered();
  EXPECT_EQ(rendered.size(), shown.size());
  EXPECT_TRUE(rendered == shown);
}

TEST_F(WindowPictureTest, CopyChosenFromTheMenuIsTheMapWithoutTheMenu) {
  QGuiApplication::clipboard()->setText("before");
  Choose("&Edit", "&Copy to Clipboard");
  ASSERT_TRUE(ProcessEventsUntil([] { return !QGuiApplication::clipboard()->image().isNull(); }));
  EXPECT_FALSE(Popup("&Edit").isVisible());
  const QImage copy = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
  EXPECT_TRUE(copy == Shown());
  EXPECT_TRUE(copy == Rendered());
}

// Notes whether the events that closing the menu posted (the repaints of
// what it uncovered among them) were handled when a command arrived.
class MenuWatcher : public platform::WindowClient {
 public:
  void Paint(platform::Canvas&) override {}
  void Command(int id) override {
    ids.push_back(id);
    menuOpen = QApplication::activePopupWidget() != nullptr;
    closingHandled = closed;
  }
  std::vector<int> ids;
  bool closed = false;
  bool menuOpen = true;
  bool closingHandled = false;
};

TEST_F(WindowPictureTest, AMenuCommandStartsOnceItsMenuHasClosedAndItsEventsAreHandled) {
  MenuWatcher watcher;
  frame.SetClient(&watcher);
  QMenu& popup = Popup("&Projection");
  QObject::connect(&popup, &QMenu::aboutToHide, &popup, [&watcher] {
    QMetaObject::invokeMethod(
        qApp, [&watcher] { watcher.closed = true; }, Qt::QueuedConnection);
  });
  Choose("&Projection", "&Zoom In/Out");
  ASSERT_TRUE(ProcessEventsUntil([&watcher] { return !watcher.ids.empty(); }));
  EXPECT_EQ(watcher.ids, std::vector<int>{370});
  EXPECT_FALSE(watcher.menuOpen);
  EXPECT_TRUE(watcher.closingHandled);
}

}  // namespace
