// The coilview window started as main() starts it, looked at once it shows,
// and closed through its own shell.

#include <gtest/gtest.h>

#include <memory>

#include "helix/window/helix_window.h"
#include "window_session.h"

namespace {

TEST(CoilviewWindowSmokeTest, StartsShowsItsWindowAndClosesWithExitCodeZero) {
  smoke_test::Seen seen;
  const int exitCode = smoke_test::StartLookAndClose(
      helix::HelixWindow::Spec(),
      [](platform::Shell& shell) { return std::make_unique<helix::HelixWindow>(shell); }, seen);
  EXPECT_EQ(exitCode, 0);
  EXPECT_FALSE(seen.timedOut);
  ASSERT_TRUE(seen.shown);
  EXPECT_EQ(seen.visibleWindows, 1);
  EXPECT_EQ(seen.title.toStdString(), "Lumaplot of Helix");
  EXPECT_EQ(seen.applicationName.toStdString(), "RIvoRazu");
  EXPECT_EQ(seen.menus, 3);
}

}  // namespace
