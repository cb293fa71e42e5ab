#pragma once

#include <QString>

#include "platform/qt/run_application.h"

namespace smoke_test {

// What a program's window showed once it was up.
struct Seen {
  bool shown = false;
  int visibleWindows = 0;
  QString title;
  QString applicationName;
  int menus = 0;  // entries of the menu bar
  bool timedOut = false;
};

// Runs the program as main() does, looks at its window as soon as the event
// loop runs and closes it through the window's own shell; gives the exit code.
int StartLookAndClose(const platform::WindowSpec& spec, const platform::qt::ClientFactory& client,
                      Seen& seen);

}  // namespace smoke_test
