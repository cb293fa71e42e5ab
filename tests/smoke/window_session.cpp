#include "window_session.h"

#include <QApplication>
#include <QMenuBar>
#include <QTimer>
#include <QWidget>

namespace smoke_test {

int StartLookAndClose(const platform::WindowSpec& spec, const platform::qt::ClientFactory& client,
                      Seen& seen) {
  static int argc = 1;
  static char name[] = "smoke";
  static char* argv[] = {name, nullptr};
  return platform::qt::RunApplication(argc, argv, spec, [&seen, &client](platform::Shell& shell) {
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
    return client(shell);
  });
}

}  // namespace smoke_test
