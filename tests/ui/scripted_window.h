#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/scripted_shell.h"
#include "support/scratch_folder.h"
#include "ui/main_window.h"

namespace ui_test {

// The main window over a scripted shell, in a scratch folder of the test's
// own; every message box is kept as "CAPTION: TEXT".
class ScriptedWindowTest : public ::testing::Test {
 protected:
  ScriptedWindowTest() { shell.Attach(window); }

  test_support::ScratchFolder folder;
  std::vector<std::string> messages;
  platform::headless::ScriptedShell shell{
      ui::MainWindow::Spec(), [this](std::string_view caption, std::string_view text) {
        messages.push_back(std::string(caption) + ": " + std::string(text));
      }};
  ui::MainWindow window{shell};
  ui::AppState& state = window.state();
};

}  // namespace ui_test
