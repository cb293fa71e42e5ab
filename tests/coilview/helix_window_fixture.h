#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "helix/window/helix_window.h"
#include "platform/headless/scripted_shell.h"
#include "resources/coilview/coilview_resources.h"

namespace coilview_test {

namespace ids = resources::coilview;
using platform::headless::DrawCall;
using platform::headless::ScriptedShell;

// coilview's window on the scripted shell, with what the user was told.
class HelixWindowTest : public ::testing::Test {
 protected:
  HelixWindowTest() { shell.Attach(window); }

  // The Settings dialog with these texts typed into its edits (by id) and the
  // check box set, then OK.
  platform::Outcome Settings(const std::vector<std::pair<int, std::string>>& typed, bool check) {
    shell.QueueDialog([typed, check](platform::DialogValues& values) {
      for (const auto& [id, text] : typed) values.texts[id] = text;
      values.checks[ids::kCreateMissingPointCheckId] = check;
    });
    return window.Run(ids::kSettings);
  }

  std::vector<std::string> messages;
  ScriptedShell shell{helix::HelixWindow::Spec(),
                      [this](std::string_view caption, std::string_view text) {
                        messages.push_back(std::string(caption) + ": " + std::string(text));
                      }};
  helix::HelixWindow window{shell};
};

}  // namespace coilview_test
