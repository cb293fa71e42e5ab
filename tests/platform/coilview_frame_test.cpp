#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "helix/window/helix_window.h"
#include "platform/dialog_transfer.h"
#include "platform/palette.h"
#include "platform/qt/main_frame.h"
#include "platform/qt/qt_shell.h"
#include "platform/qt/template_dialog.h"
#include "qt_test_support.h"
#include "resources/coilview/coilview_resources.h"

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
  // The command runs once the event loop has closed the menu.
  EXPECT_TRUE(ProcessEventsUntil([this] { return window.model().error > 0.0L; }));
  const QImage picture = Picture();
  ASSERT_FALSE(picture.isNull());
  // Point 24's red marker round (270, 280), the frame's corner at (20, 30).
  EXPECT_EQ(picture.pixel(266, 280) & 0xffffff, 0xff0000u);
  EXPECT_EQ(picture.pixel(20, 30) & 0xffffff, 0u);
  frame.close();
  EXPECT_FALSE(frame.isVisible());
}

// The Settings dialog, once it is up, with its check box set and OK pressed.
void CheckCreateMissingPointOnceTheDialogIsUp() {
  QTimer::singleShot(0, [] {
    auto* dialog = dynamic_cast<platform::qt::TemplateDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return CheckCreateMissingPointOnceTheDialogIsUp();
    qobject_cast<QCheckBox*>(dialog->Control(resources::coilview::kCreateMissingPointCheckId))
        ->setChecked(true);
    qobject_cast<QPushButton*>(dialog->Control(platform::qt::kOkId))->click();
  });
}

// Where a point's marker may have changed on the screen: its square and the
// pen's width round it, in client pixels at the scroll position.
QRect MarkerArea(const helix::PlanePoint& point, QPoint scrolled) {
  const helix::ViewGeometry view;
  const helix::DevicePoint at = helix::DevicePosition(view, point);
  const int reach = 2 * view.markerSize;
  return QRect(at.x - reach, at.y - reach, 2 * reach + 1, 2 * reach + 1).translated(-scrolled);
}

// The first pixel where two pictures differ outside the areas, if any.
std::optional<QPoint> DifferenceOutside(const QImage& a, const QImage& b,
                                        const std::vector<QRect>& areas) {
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QPoint at(x, y);
      if (a.pixel(at) == b.pixel(at)) continue;
      if (std::none_of(areas.begin(), areas.end(), [at](QRect r) { return r.contains(at); }))
        return at;
    }
  }
  return std::nullopt;
}

std::string Where(const std::optional<QPoint>& at) {
  return at ? std::to_string(at->x()) + ", " + std::to_string(at->y()) : "nowhere";
}

// Scrolled down, the placed point is drawn where the scrolled picture shows
// its place, the marker it replaces is covered there, and the error line,
// scrolled out of sight, is not drawn into the map; scrolled back, the window
// shows what a repaint shows.
TEST_F(CoilviewFrameTest, TheProjectedPointIsDrawnAtTheScrollPosition) {
  CheckCreateMissingPointOnceTheDialogIsUp();
  ASSERT_EQ(window.Run(resources::coilview::kSettings), platform::Outcome::Done);
  ASSERT_EQ(window.settings().createMissingPoint, 1);
  window.Run(resources::coilview::kStartProjection);
  shell.ScrollTo(3, 10);
  const QPoint scrolled(30, 100);
  const QImage before = Picture();
  const helix::PlanePoint covered = window.pendingMarker();
  ASSERT_EQ(window.Run(resources::coilview::kProjectMissingPoint), platform::Outcome::Done);
  const helix::PlanePoint placed = window.model().position[helix::kLastSlot];
  ASSERT_NE(placed.x, covered.x);
  const QImage after = Picture();
  const QRect oldArea = MarkerArea(covered, scrolled);
  const QRect newArea = MarkerArea(placed, scrolled);
  const std::optional<QPoint> changed = DifferenceOutside(before, after, {oldArea, newArea});
  EXPECT_FALSE(changed) << "changed at " << Where(changed);
  // The new marker's outline is dark red; the old one's corner is covered white.
  const platform::Rgb darkRed = platform::kSystemPalette[platform::kDarkRed];
  const QPoint newCorner = newArea.center() - QPoint(4, 4);
  EXPECT_EQ(after.pixel(newCorner) & 0xffffff,
            qRgb(darkRed.red, darkRed.green, darkRed.blue) & 0xffffffu);
  if (!newArea.intersects(oldArea)) {
    EXPECT_EQ(after.pixel(oldArea.center() - QPoint(4, 4)) & 0xffffff, 0xffffffu);
  }

  shell.ScrollTo(0, 0);
  const QImage back = Picture();
  shell.RefreshView();
  const QImage repainted = Picture();
  const std::optional<QPoint> stale =
      DifferenceOutside(back, repainted, {MarkerArea(placed, QPoint(0, 0))});
  EXPECT_FALSE(stale) << "not as repainted at " << Where(stale);
}

}  // namespace

namespace {

// coilview's Settings dialog on the screen: a missing point beyond the helix
// keeps it open with the range named; one in range closes it; any key may be
// typed into that edit.
TEST(CoilviewSettingsDialogTest, AMissingPointBeyondTheHelixKeepsTheDialogOpen) {
  using resources::coilview::kMissingPointEditId;
  const resources::DialogTemplate& settings = resources::coilview::SettingsTransfer::Template();
  for (const char* text : {"51", "-1", "$33"}) {
    SCOPED_TRACE(text);
    platform::DialogValues values;
    values.texts[kMissingPointEditId] = "27";
    platform::qt::TemplateDialog dialog(settings, values);
    dialog.show();
    auto* edit = qobject_cast<QLineEdit*>(dialog.Control(kMissingPointEditId));
    ASSERT_NE(edit, nullptr);
    edit->setText(text);
    EXPECT_EQ(edit->text(), text);  // not kept out while typing
    platform_test::MessageBoxAnswerer answerer;
    qobject_cast<QPushButton*>(dialog.Control(1))->click();
    ASSERT_EQ(answerer.seen().size(), 1u);
    EXPECT_EQ(answerer.seen()[0].caption, "Validator");
    EXPECT_EQ(answerer.seen()[0].text, "Value is not in the range 0 to 50.");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(values.texts[kMissingPointEditId], "27");
    edit->setText("$1F");
    qobject_cast<QPushButton*>(dialog.Control(1))->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(values.integers.at(kMissingPointEditId), 31);
  }
}

// Tab walks the controls as they stand, top to bottom: the two edits, the
// check box, the missing point, then the buttons.
TEST(CoilviewSettingsDialogTest, TabGoesTopToBottom) {
  namespace coil = resources::coilview;
  platform::DialogValues values = platform::FillValues(
      coil::SettingsTransfer::Template(), [](resources::DataExchange& exchange) {
        coil::SettingsTransfer record{"50", "1.00", false, "27"};
        record.Exchange(exchange);
      });
  platform::qt::TemplateDialog dialog(coil::SettingsTransfer::Template(), values);
  dialog.show();
  QApplication::setActiveWindow(&dialog);
  ASSERT_TRUE(ProcessEventsUntil([&dialog] { return dialog.focusWidget() != nullptr; }));
  const std::vector<int> down = {
      coil::kIterationsEditId,   coil::kLearningFactorEditId, coil::kCreateMissingPointCheckId,
      coil::kMissingPointEditId, platform::qt::kOkId,         platform::qt::kCancelId,
      coil::kIterationsEditId};
  std::vector<int> order;
  for (std::size_t k = 0; k < down.size(); ++k) {
    const auto id = std::find_if(down.begin(), down.end(), [&dialog](int each) {
      return dialog.Control(each) == dialog.focusWidget();
    });
    order.push_back(id == down.end() ? -1 : *id);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(dialog.focusWidget(), &press);
  }
  EXPECT_EQ(order, down);
}

}  // namespace
