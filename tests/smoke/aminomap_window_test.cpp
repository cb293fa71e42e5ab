// The aminomap window started as main() starts it, looked at once it shows,
// and closed through its own shell.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenuBar>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "platform/qt/run_application.h"
#include "ui/main_window.h"

namespace {

struct Seen {
  bool shown = false;
  int visibleWindows = 0;
  QString title;
  QString applicationName;
  int menus = 0;
  bool timedOut = false;
};

TEST(AminomapWindowSmokeTest, StartsShowsItsWindowAndClosesWithExitCodeZero) {
  Seen seen;
  int argc = 1;
  char name[] = "aminomap";
  char* argv[] = {name, nullptr};
  const int exitCode = platform::qt::RunApplication(
      argc, argv, ui::MainWindow::Spec(), [&seen](platform::Shell& shell) {
        QTimer::singleShot(0, [&seen, &shell] {
          seen.shown = true;
          for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (!widget->isVisible()) continue;
            ++seen.visibleWindows;
            seen.title = widget->windowTitle();
            if (const QMenuBar* bar = widget->findChild<QMenuBar*>())
              seen.menus = static_cast<int>(bar->actions().size());
          }
          seen.applicationName = QApplication::applicationName();
          shell.Close();
        });
        // Should closing fail, the test still ends, and says so.
        QTimer::singleShot(20000, [&seen] {
          seen.timedOut = true;
          QApplication::quit();
        });
        return std::make_unique<ui::MainWindow>(shell);
      });
  EXPECT_EQ(exitCode, 0);
  EXPECT_FALSE(seen.timedOut);
  ASSERT_TRUE(seen.shown);
  EXPECT_EQ(seen.visibleWindows, 1);
  EXPECT_EQ(seen.title.toStdString(), "Lumaplot 7");
  EXPECT_EQ(seen.applicationName.toStdString(), "RIvoRazu");
  EXPECT_GT(seen.menus, 0);
}

}  // namespace
