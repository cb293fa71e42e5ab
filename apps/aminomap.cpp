#include <memory>

#include "files/write_signals.h"
#include "platform/qt/run_application.h"
#include "ui/main_window.h"

int main(int argc, char** argv) {
  files::IgnoreWriteSignals();
  return platform::qt::RunApplication(
      argc, argv, ui::MainWindow::Spec(),
      [](platform::Shell& shell) { return std::make_unique<ui::MainWindow>(shell); });
}
