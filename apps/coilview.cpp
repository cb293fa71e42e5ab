#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "files/write_signals.h"
#include "helix/window/helix_window.h"
#include "platform/qt/run_application.h"
#include "program/standard_options.h"

namespace {

constexpr const char* kHelp =
    "usage: coilview [QT-OPTION...]\n"
    "       coilview --help | --version\n"
    "Shows Sammon mapping on 51 points of a helix in space, in a window: Start Projection\n"
    "lays them out on the plane, optionally with one point left out, which Project missing\n"
    "Point then places; Options > Settings... sets the passes, the learning factor and the\n"
    "point left out. It reads and writes no files. coilview-batch runs the same commands\n"
    "without a window.\n"
    "\n"
    "options:\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n"
    "Qt's own options (such as -platform offscreen) are taken as Qt takes them.\n"
    "See coilview(1) for more.\n";

}  // namespace

int main(int argc, char** argv) {
  files::IgnoreWriteSignals();
  if (const auto status = program::AnswerHelpOrVersion(
          "coilview", kHelp, std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr))
    return *status;
  return platform::qt::RunApplication(
      argc, argv, helix::HelixWindow::Spec(),
      [](platform::Shell& shell) { return std::make_unique<helix::HelixWindow>(shell); });
}
