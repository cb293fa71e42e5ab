#include <memory>

#include "helix/window/helix_window.h"
#include "platform/qt/run_application.h"

int main(int argc, char** argv) {
  return platform::qt::RunApplication(
      argc, argv, helix::HelixWindow::Spec(),
      [](platform::Shell& shell) { return std::make_unique<helix::HelixWindow>(shell); });
}
