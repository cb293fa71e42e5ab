// The aminomap window started as main() starts it, looked at once it shows,
// and closed through its own shell.

#include <gtest/gtest.h>

#include <memory>

#include "ui/main_window.h"
#include "window_session.h"

namespace {

TEST(AminomapWindowSmokeTest, StartsShowsItsWindowAndClosesWithExitCodeZero) {
  smoke_test::Seen seen;
  const int exitCode = smoke_test::StartLookAndClose(
      ui::MainWindow::Spec(),
      [](platform::Shell& shell) { return std::make_unique<ui::MainWindow>(shell); }, seen);
  EXPECT_EQ(exitCode, 0);
  EXPECT_FALSE(seen.timedOut);
  ASSERT_TRUE(seen.shown);
  EXPECT_EQ(seen.visibleWindows, 1);
  EXPECT_EQ(seen.title.toStdString(), "Lumaplot 7");
  EXPECT_EQ(seen.applicationName.toStdString(), "RIvoRazu");
  EXPECT_GT(seen.menus, 0);
}

}  // namespace
