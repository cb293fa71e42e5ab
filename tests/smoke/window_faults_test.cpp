// The programs' windows started as main() starts them, given faults through
// their menus and real dialogs: every fault ends in its message box, and
// afterwards the window still paints the picture it showed before.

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
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "helix/window/helix_window.h"
#include "platform/qt/main_frame.h"
#include "platform/qt/run_application.h"
#include "platform/qt/template_dialog.h"
#include "resources/coilview/coilview_resources.h"
#include "support/gzip_bytes.h"
#include "support/scratch_folder.h"
#include "ui/main_window.h"

namespace {

struct SeenStep {
  QString caption;  // of the last message box of the step
  QString text;
  QImage picture;  // the client area as it painted once the command was over
};

// One thing a user does in the modal window that is up; false while the
// window it waits for has not appeared.
using Answer = std::function<bool(QWidget* modal, SeenStep& seen)>;

struct MenuStep {
  QString item;  // the menu item chosen; none for a look at the window
  std::vector<Answer> answers;
};

Answer TypeFileName(const QString& name) {
  return [name](QWidget* modal, SeenStep&) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    if (dialog == nullptr || !dialog->isVisible()) return false;
    dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(name);
    QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    return true;
  };
}

Answer ReadMessage() {
  return [](QWidget* modal, SeenStep& seen) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (box == nullptr || !box->isVisible()) return false;
    seen.caption = box->windowTitle();
    seen.text = box->text();
    box->defaultButton()->click();
    return true;
  };
}

// Types the texts into the edits of the template dialog that is up, by
// control id, and presses OK.
Answer FillAndConfirm(std::vector<std::pair<int, QString>> texts) {
  return [texts](QWidget* modal, SeenStep&) {
    auto* dialog = dynamic_cast<platform::qt::TemplateDialog*>(modal);
    if (dialog == nullptr || !dialog->isVisible()) return false;
    for (const auto& [id, text] : texts)
      qobject_cast<QLineEdit*>(dialog->Control(id))->setText(text);
    QMetaObject::invokeMethod(qobject_cast<QPushButton*>(dialog->Control(1)), "click",
                              Qt::QueuedConnection);
    return true;
  };
}

platform::qt::MainFrame* FindFrame() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* frame = dynamic_cast<platform::qt::MainFrame*>(widget)) return frame;
  return nullptr;
}

void Choose(platform::qt::MainFrame& frame, const QString& text) {
  for (QAction* popup : frame.menuBar()->actions()) {
    if (popup->menu() == nullptr) continue;
    for (QAction* item : popup->menu()->actions())
      if (item->text() == text) item->trigger();
  }
}

// Walks the steps from the event loop as a user would: chooses the item,
// gives each answer to the modal window it is for, and looks at the window
// once the command is over.
class MenuDriver {
 public:
  MenuDriver(std::vector<MenuStep> steps, std::vector<SeenStep>& seen, platform::Shell& shell)
      : steps_(std::move(steps)), seen_(seen), shell_(shell) {
    poll_.setInterval(10);
    QObject::connect(&poll_, &QTimer::timeout, &poll_, [this] { Poll(); });
    poll_.start();
  }

 private:
  void Poll() {
    platform::qt::MainFrame* frame = FindFrame();
    if (frame == nullptr || !frame->isVisible()) return;
    if (next_ == steps_.size()) {
      poll_.stop();
      shell_.Close();
      return;
    }
    const MenuStep& step = steps_[next_];
    QWidget* modal = QApplication::activeModalWidget();
    if (!chosen_) {
      seen_.push_back({});
      if (!step.item.isEmpty()) Choose(*frame, step.item);
      chosen_ = true;
      answered_ = 0;
    } else if (answered_ < step.answers.size()) {
      if (step.answers[answered_](modal, seen_.back())) ++answered_;
    } else if (modal == nullptr && QThread::currentThread()->loopLevel() == 1) {
      // Over once the command has returned to the program's own event
      // loop: no dialog's loop runs inside it any more.
      seen_.back().picture =
          frame->view().viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
      ++next_;
      chosen_ = false;
    }
  }

  std::vector<MenuStep> steps_;
  std::vector<SeenStep>& seen_;
  platform::Shell& shell_;
  std::size_t next_ = 0;
  bool chosen_ = false;
  std::size_t answered_ = 0;
  QTimer poll_;
};

// Runs the program's window as main() does through the steps; false when
// they did not end in time.
template <class Window>
bool RunSteps(const char* program, const std::vector<MenuStep>& steps,
              std::vector<SeenStep>& seen) {
  std::unique_ptr<MenuDriver> driver;
  bool timedOut = false;
  int argc = 1;
  std::string name = program;
  char* argv[] = {name.data(), nullptr};
  const int exitCode =
      platform::qt::RunApplication(argc, argv, Window::Spec(), [&](platform::Shell& shell) {
        driver = std::make_unique<MenuDriver>(steps, seen, shell);
        QTimer::singleShot(20000, [&timedOut] {
          timedOut = true;
          QApplication::quit();
        });
        return std::make_unique<Window>(shell);
      });
  EXPECT_EQ(exitCode, 0);
  return !timedOut && seen.size() == steps.size();
}

TEST(WindowFaultsTest, AfterEachFaultTheWindowPaintsWhatItShowedBefore) {
  test_support::ScratchFolder folder;
  folder.Write("base.seq", ">A\r\nALPHA1\r\nACDEFGHIKW*\r\n>B\r\nBETA_2\r\nLMNPQRSTVWY*\r\n");
  folder.Write("cut.map", std::string(160, '\0'));
  folder.Write("bad.aac", "1\nALPHA1 0.5 x\n");
  folder.Write("empty.txt", "");
  const std::string gzip = test_support::GzipBytes(">A\nACDEFGHIKW\n>B\nLMNPQRSTVWY\n");
  folder.Write("cut.fa.gz", gzip.substr(0, gzip.size() - 4));
  ASSERT_EQ(::mkfifo((folder.path() / "fifo.seq").c_str(), 0644), 0);
  std::filesystem::create_symlink("/dev/full", folder.path() / "full.map");
  const std::string dir = folder.path().string() + "/";

  const auto open = [](const char* item, const char* name) {
    return MenuStep{item, {TypeFileName(name), ReadMessage()}};
  };
  const std::vector<MenuStep> steps = {
      {"", {}},
      {"O&pen  Seq(s) for Nominal Lumaplot...", {TypeFileName("base.seq")}},
      open("Open &Contour Map...", "cut.map"),
      open("&Open SeqInfo for Nominal Lumaplot", "bad.aac"),
      open("O&pen  Seq(s) for Nominal Lumaplot...", "fifo.seq"),
      open("&Append Seq(s) for Noninal Lumaplot...", "cut.fa.gz"),
      open("&Display(Open) Coord. of Projected Seq(s)...", "empty.txt"),
      open("Sa&ve Contour Map As...", "full.map"),
  };
  std::vector<SeenStep> seen;
  ASSERT_TRUE(RunSteps<ui::MainWindow>("aminomap", steps, seen)) << seen.size() << " steps begun";

  const std::vector<std::pair<QString, std::string>> messages = {
      {"", ""},
      {"", ""},
      {"File Error",
       "Cannot read \"" + dir + "cut.map\": the map ends after 160 of its 36250 bytes."},
      {"File Error", "Cannot read \"" + dir + "bad.aac\": \"x\" on line 2 is not a number."},
      {"File Error", "Cannot read \"" + dir + "fifo.seq\": not a regular file."},
      {"File Error", "Cannot read \"" + dir + "cut.fa.gz\": the gzip data is cut short."},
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
    SCOPED_TRACE(steps[k].item.toStdString() + " " + std::to_string(k));
    EXPECT_EQ(seen[k].caption, messages[k].first);
    EXPECT_EQ(seen[k].text.toStdString(), messages[k].second);
    EXPECT_EQ(seen[k].picture, k == 0 ? startUp : loaded);
  }
}

// coilview reads no files; what a user can get wrong is the Settings
// dialog's texts.
TEST(WindowFaultsTest, CoilviewPaintsItsLayoutAfterRefusedSettings) {
  namespace coil = resources::coilview;
  const std::vector<MenuStep> steps = {
      {"", {}},
      {"Settings...",
       {FillAndConfirm({{coil::kMissingPointEditId, "51"}}), ReadMessage(),
        FillAndConfirm({{coil::kMissingPointEditId, "27"}, {coil::kLearningFactorEditId, "abc"}})}},
  };
  std::vector<SeenStep> seen;
  ASSERT_TRUE(RunSteps<helix::HelixWindow>("coilview", steps, seen))
      << seen.size() << " steps begun";
  EXPECT_EQ(seen[1].caption, "Validator");
  EXPECT_EQ(seen[1].text, "Value is not in the range 0 to 50.");
  ASSERT_FALSE(seen[0].picture.isNull());
  EXPECT_EQ(seen[1].picture, seen[0].picture);
}

}  // namespace
