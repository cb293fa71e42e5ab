#include "core/error_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/file_bytes.h"
#include "support/scratch_folder.h"

namespace {

using test_support::FileBytes;

class ErrorFileTest : public ::testing::Test {
 protected:
  test_support::ScratchFolder folder;
  const std::string path = (folder.path() / "error.txt").string();
};

TEST_F(ErrorFileTest, CountThenOneLinePerIterationEachEndingInCrLf) {
  const core::ErrorHistory history = {0.104538L, 1.25L, 12.0L};
  ASSERT_FALSE(core::WriteErrorFile(path, history, 3).has_value());
  EXPECT_EQ(FileBytes(path), "  3\r\n  0.104538\r\n  1.250000\r\n 12.000000\r\n");
}

TEST_F(ErrorFileTest, NoIterationsLeaveOnlyTheCountAndReplaceAnOlderFile) {
  std::ofstream(path, std::ios::binary) << "an older and much longer content\r\n";
  ASSERT_FALSE(core::WriteErrorFile(path, core::ErrorHistory{}, 0).has_value());
  EXPECT_EQ(FileBytes(path), "  0\r\n");
}

TEST_F(ErrorFileTest, WideCountsAndValuesAreNotCut) {
  const core::ErrorHistory history(1000, core::Real6(123456.5L));
  ASSERT_FALSE(core::WriteErrorFile(path, history, 1000).has_value());
  const std::string bytes = FileBytes(path);
  EXPECT_EQ(bytes.substr(0, 6), "1000\r\n");
  EXPECT_EQ(bytes.substr(6, 15), "123456.500000\r\n");
  EXPECT_EQ(bytes.size(), 6u + 1000u * 15u);
}

TEST(ErrorFileFailureTest, FailuresNameTheFileAndTheReason) {
  const struct {
    std::string path;
    const char* reason;
  } cases[] = {
      {"/nonexistent-folder-of-error-file-test/error.txt", std::strerror(ENOENT)},
      {::testing::TempDir(), std::strerror(EISDIR)},  // a folder, not a file
      {"/dev/full", std::strerror(ENOSPC)},           // the writes themselves fail
  };
  const core::ErrorHistory history(50, core::Real6(0.5L));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const auto error = core::WriteErrorFile(c.path, history, 50);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->path, c.path);
    EXPECT_EQ(error->reason, c.reason);
  }
}

}  // namespace
