#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "files/write_signals.h"
#include "platform/qt/run_application.h"
#include "program/standard_options.h"
#include "ui/main_window.h"

namespace {

constexpr const char* kHelp =
    "usage: aminomap [QT-OPTION...]\n"
    "       aminomap --help | --version\n"
    "Lays proteins out on a plane by their amino-acid composition (Sammon mapping), in a\n"
    "window: open sequence, FASTA or composition files from the File menu, then run the\n"
    "mapping from the Projection menu. error.txt is written to the current directory after\n"
    "every run. aminomap-batch runs the same commands without a window.\n"
    "\n"
    "options:\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n"
    "Qt's own options (such as -platform offscreen) are taken as Qt takes them.\n"
    "See aminomap(1) for more.\n";

}  // namespace

int main(int argc, char** argv) {
  files::IgnoreWriteSignals();
  if (const auto status = program::AnswerHelpOrVersion(
          "aminomap", kHelp, std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr))
    return *status;
  return platform::qt::RunApplication(
      argc, argv, ui::MainWindow::Spec(),
      [](platform::Shell& shell) { return std::make_unique<ui::MainWindow>(shell); });
}
