/*
 * Starts the real Qt application with the coilview window, closes it from inside the event loop
 * and checks the exit status and titles.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QTimer>
#include <memory>

#include "helix/helix_window.h"
#include "platform/qt/run_application.h"

namespace {

// The program as main() starts it, offscreen: its window shows, and closing
// it ends the program with status 0.
TEST(CoilviewStartTest, TheWindowOpensAndClosingItEndsTheProgram) {
  int argc = 1;
  char name[] = "coilview";
  char* argv[] = {name, nullptr};
  QString title;
  QString application;
  bool shown = false;
  const int status = platform::qt::RunApplication(
      argc, argv, helix::HelixWindow::Spec(), [&](platform::Shell& shell) {
        // A zero-delay timer fires only once the event loop runs, so the window has been built by
        // then.
        QTimer::singleShot(0, [&] {
          for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* window = qobject_cast<QMainWindow*>(widget)) {
              // Visibility and title are read before close(), and kept outside the lambda for the
              // checks after the loop ends.
              shown = window->isVisible();
              title = window->windowTitle();
              window->close();
            }
          }
          application = QApplication::applicationName();
        });
        return std::make_unique<helix::HelixWindow>(shell);
      });
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(shown);
  EXPECT_EQ(title, "Lumaplot of Helix");
  EXPECT_EQ(application, "RIvoRazu");
}

}  // namespace
