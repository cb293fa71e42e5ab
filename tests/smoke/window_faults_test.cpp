// The aminomap window started as main() starts it, given faulty files through
// its menu and its real file dialogs: every fault ends in its message box,
// and afterwards the window still paints the picture it showed before.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/qt/main_frame.h"
#include "platform/qt/run_application.h"
#include "support/scratch_folder.h"
#include "ui/main_window.h"

namespace {

struct MenuStep {
  QString item;   // the menu item chosen; none for a look at the window
  QString typed;  // the name typed into its file dialog
  bool answersWithMessage;
};

struct SeenStep {
  QString caption;
  QString text;
  QImage picture;  // the client area as it painted once the command was over
};

platform::qt::MainFrame* FindFrame() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* frame = dynamic_cast<platform::qt::MainFrame*>(widget)) return frame;
  return nullptr;
}

void Choose(platform::qt::MainFrame& frame, const QString& text) {
  for (QAction* popup : frame.menuBar()->actions())
    for (QAction* item : popup->menu()->actions())
      if (item->text() == text) item->trigger();
}

// Walks the steps from the event loop as a user would: chooses the item,
// types the name into the file dialog, reads and closes the message box,
// and looks at the window once nothing modal is left.
class MenuDriver {
 public:
  MenuDriver(std::vector<MenuStep> steps, std::vector<SeenStep>& seen, platform::Shell& shell)
      : steps_(std::move(steps)), seen_(seen), shell_(shell) {
    poll_.setInterval(10);
    QObject::connect(&poll_, &QTimer::timeout, &poll_, [this] { Poll(); });
    poll_.start();
  }

 private:
  enum class Phase { Choose, Dialog, Message, Idle };

  void Poll() {
    platform::qt::MainFrame* frame = FindFrame();
    QWidget* modal = QApplication::activeModalWidget();
    if (frame == nullptr || !frame->isVisible()) return;
    if (next_ == steps_.size()) {
      poll_.stop();
      shell_.Close();
      return;
    }
    const MenuStep& step = steps_[next_];
    switch (phase_) {
      case Phase::Choose:
        seen_.push_back({});
        if (step.item.isEmpty()) {
          phase_ = Phase::Idle;  // only a look at the window
          break;
        }
        Choose(*frame, step.item);
        phase_ = Phase::Dialog;
        break;
      case Phase::Dialog:
        if (auto* dialog = qobject_cast<QFileDialog*>(modal); dialog && dialog->isVisible()) {
          dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(step.typed);
          QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
          phase_ = step.answersWithMessage ? Phase::Message : Phase::Idle;
        }
        break;
      case Phase::Message:
        if (auto* box = qobject_cast<QMessageBox*>(modal); box && box->isVisible()) {
          seen_.back().caption = box->windowTitle();
          seen_.back().text = box->text();
          box->defaultButton()->click();
          phase_ = Phase::Idle;
        }
        break;
      case Phase::Idle:
        // Over once the command has returned to the program's own event
        // loop: no dialog's loop runs inside it any more.
        if (modal == nullptr && QThread::currentThread()->loopLevel() == 1) {
          seen_.back().picture =
              frame->view().viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
          ++next_;
          phase_ = Phase::Choose;
        }
        break;
    }
  }

  std::vector<MenuStep> steps_;
  std::vector<SeenStep>& seen_;
  platform::Shell& shell_;
  std::size_t next_ = 0;
  Phase phase_ = Phase::Choose;
  QTimer poll_;
};

TEST(WindowFaultsTest, AfterEachFaultTheWindowPaintsWhatItShowedBefore) {
  test_support::ScratchFolder folder;
  folder.Write("base.seq", ">A\r\nALPHA1\r\nACDEFGHIKW*\r\n>B\r\nBETA_2\r\nLMNPQRSTVWY*\r\n");
  folder.Write("cut.map", std::string(160, '\0'));
  folder.Write("bad.aac", "1\nALPHA1 0.5 x\n");
  folder.Write("empty.txt", "");
  ASSERT_EQ(::mkfifo((folder.path() / "fifo.seq").c_str(), 0644), 0);
  std::filesystem::create_symlink("/dev/full", folder.path() / "full.map");
  const std::string dir = folder.path().string() + "/";

  const std::vector<MenuStep> steps = {
      {"", "", false},
      {"O&pen  Seq(s) for Nominal Lumaplot...", "base.seq", false},
      {"Open &Contour Map...", "cut.map", true},
      {"&Open SeqInfo for Nominal Lumaplot", "bad.aac", true},
      {"O&pen  Seq(s) for Nominal Lumaplot...", "fifo.seq", true},
      {"&Display(Open) Coord. of Projected Seq(s)...", "empty.txt", true},
      {"Sa&ve Contour Map As...", "full.map", true},
  };
  std::vector<SeenStep> seen;
  std::unique_ptr<MenuDriver> driver;
  bool timedOut = false;
  int argc = 1;
  char name[] = "aminomap";
  char* argv[] = {name, nullptr};
  const int exitCode =
      platform::qt::RunApplication(argc, argv, ui::MainWindow::Spec(), [&](platform::Shell& shell) {
        driver = std::make_unique<MenuDriver>(steps, seen, shell);
        QTimer::singleShot(20000, [&timedOut] {
          timedOut = true;
          QApplication::quit();
        });
        return std::make_unique<ui::MainWindow>(shell);
      });
  driver.reset();
  EXPECT_EQ(exitCode, 0);
  ASSERT_FALSE(timedOut) << seen.size() << " steps begun";
  ASSERT_EQ(seen.size(), steps.size());

  const std::vector<std::pair<QString, std::string>> messages = {
      {"", ""},
      {"", ""},
      {"File Error",
       "Cannot read \"" + dir + "cut.map\": the map ends after 160 of its 36250 bytes."},
      {"File Error", "Cannot read \"" + dir + "bad.aac\": \"x\" on line 2 is not a number."},
      {"File Error", "Cannot read \"" + dir + "fifo.seq\": not a regular file."},
      {"Results File", "\"" + dir +
                           "empty.txt\" holds no readable coordinates of projected "
                           "sequences."},
      {"File Error", "Cannot write \"" + dir + "full.map\": No space left on device."},
  };
  // The loaded set shows: its picture is not the empty one of start-up.
  const QImage& startUp = seen[0].picture;
  const QImage& loaded = seen[1].picture;
  ASSERT_FALSE(startUp.isNull());
  EXPECT_EQ(loaded.size(), startUp.size());
  EXPECT_NE(loaded, startUp);
  for (std::size_t k = 0; k < steps.size(); ++k) {
    SCOPED_TRACE(steps[k].item.toStdString() + " " + steps[k].typed.toStdString());
    EXPECT_EQ(seen[k].caption, messages[k].first);
    EXPECT_EQ(seen[k].text.toStdString(), messages[k].second);
    EXPECT_EQ(seen[k].picture, k == 0 ? startUp : loaded);
  }
}

}  // namespace
