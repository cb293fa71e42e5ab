#include <memory>

#include "files/write_signals.h"
#include "helix/window/helix_window.h"
#include "platform/qt/run_application.h"

int main(int argc, char** argv) {
  files::IgnoreWriteSignals();
  return platform::qt::RunApplication(
      argc, argv, helix::HelixWindow::Spec(),
      [](platform::Shell& shell) { return std::make_unique<helix::HelixWindow>(shell); });
}
