#include "files/file_bytes.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::vector<std::string> FolderNames(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  return names;
}

TEST(ReadFileBytesTest, AWholeRegularFileUpToTheLimit) {
  test_support::ScratchFolder folder;
  const std::string bytes("a\0b\r\n\x1a tail", 11);
  const std::string path = folder.Write("f.bin", bytes);
  auto read = files::ReadFileBytes(path, bytes.size());
  ASSERT_TRUE(std::holds_alternative<std::string>(read));
  EXPECT_EQ(std::get<std::string>(read), bytes);
  read = files::ReadFileBytes(folder.Write("empty", ""), 0);
  ASSERT_TRUE(std::holds_alternative<std::string>(read));
  EXPECT_EQ(std::get<std::string>(read), "");
}

TEST(ReadFileBytesTest, RefusesWhatCannotBeReadWholeAndSaysWhy) {
  test_support::ScratchFolder folder;
  const std::string fifo = (folder.path() / "fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);  // nobody writes: a read would wait forever
  const std::string missing = (folder.path() / "missing.seq").string();
  const std::string oversize = folder.Write("big.map", std::string(101, 'x'));
  const struct {
    std::string path;
    std::string reason;
  } cases[] = {
      {missing, std::strerror(ENOENT)},
      {folder.path().string(), std::strerror(EISDIR)},
      {fifo, "not a regular file"},
      {"/dev/zero", "not a regular file"},  // would never end
      {oversize, "the file is larger than 100 bytes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const auto read = files::ReadFileBytes(c.path, 100);
    ASSERT_TRUE(std::holds_alternative<files::FileError>(read));
    EXPECT_EQ(std::get<files::FileError>(read).path, c.path);
    EXPECT_EQ(std::get<files::FileError>(read).reason, c.reason);
  }
}

TEST(ReplaceFileTest, WritesANewFileAndReplacesAnOldOneLeavingNothingElse) {
  test_support::ScratchFolder folder;
  const std::string path = (folder.path() / "out.txt").string();
  ASSERT_FALSE(files::ReplaceFile(path, "first content, rather long\r\n").has_value());
  EXPECT_EQ(folder.Read("out.txt"), "first content, rather long\r\n");
  ASSERT_FALSE(files::ReplaceFile(path, "short").has_value());
  EXPECT_EQ(folder.Read("out.txt"), "short");
  ASSERT_FALSE(files::ReplaceFile(path, "").has_value());
  EXPECT_EQ(folder.Read("out.txt"), "");
  EXPECT_EQ(FolderNames(folder.path()), std::vector<std::string>{"out.txt"});
}

TEST(ReplaceFileTest, KeepsPermissionsAndWritesThroughALink) {
  test_support::ScratchFolder folder;
  const std::string path = folder.Write("kept.txt", "old");
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::create_symlink("kept.txt", folder.path() / "link.txt");
  ASSERT_FALSE(files::ReplaceFile((folder.path() / "link.txt").string(), "new").has_value());
  EXPECT_TRUE(fs::is_symlink(folder.path() / "link.txt"));
  EXPECT_EQ(folder.Read("kept.txt"), "new");
  EXPECT_EQ(fs::status(path).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST(ReplaceFileTest, FailuresNameTheFileAndTheReason) {
  test_support::ScratchFolder folder;
  const std::string fifo = (folder.path() / "fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const struct {
    std::string path;
    const char* reason;
  } cases[] = {
      {(folder.path() / "no-such-folder" / "x.txt").string(), std::strerror(ENOENT)},
      {folder.path().string(), std::strerror(EISDIR)},
      {"/dev/full", std::strerror(ENOSPC)},  // written in place, the write fails
      {fifo, std::strerror(ENXIO)},          // nobody reads: refused at once
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const auto error = files::ReplaceFile(c.path, "bytes");
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->path, c.path);
    EXPECT_EQ(error->reason, c.reason);
  }
}

// Writes beyond the file size limit fail as a full disk would, even for root.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limited = previous_;
    limited.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousHandler_);
  }

 private:
  rlimit previous_{};
  void (*previousHandler_)(int);
};

TEST(ReplaceFileTest, AFailedWriteLeavesTheOldFileAndNoTemporary) {
  test_support::ScratchFolder folder;
  const std::string path = folder.Write("map.map", "the old content");
  std::optional<files::FileError> error;
  {
    FileSizeLimit limit(64);
    error = files::ReplaceFile(path, std::string(1000, 'n'));
  }
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->path, path);
  EXPECT_EQ(error->reason, std::strerror(EFBIG));
  EXPECT_EQ(folder.Read("map.map"), "the old content");
  EXPECT_EQ(FolderNames(folder.path()), std::vector<std::string>{"map.map"});
}

}  // namespace

namespace {

TEST(FileReplacementTest, PiecesReplaceTheFileOnlyAtCommit) {
  test_support::ScratchFolder folder;
  const std::string path = folder.Write("out.csv", "old\n");
  {
    auto opened = files::FileReplacement::Open(path);
    ASSERT_TRUE(std::holds_alternative<files::FileReplacement>(opened));
    auto& replacement = std::get<files::FileReplacement>(opened);
    ASSERT_FALSE(replacement.Append("a,").has_value());
    ASSERT_FALSE(replacement.Append("b\n").has_value());
    EXPECT_EQ(folder.Read("out.csv"), "old\n");  // nothing seen before the commit
    ASSERT_FALSE(replacement.Commit().has_value());
  }
  EXPECT_EQ(folder.Read("out.csv"), "a,b\n");
  EXPECT_EQ(FolderNames(folder.path()), std::vector<std::string>{"out.csv"});
}

TEST(FileReplacementTest, AReplacementGivenUpLeavesTheOldFileAndNoTemporary) {
  test_support::ScratchFolder folder;
  const std::string path = folder.Write("out.csv", "old\n");
  {
    auto opened = files::FileReplacement::Open(path);
    ASSERT_TRUE(std::holds_alternative<files::FileReplacement>(opened));
    ASSERT_FALSE(std::get<files::FileReplacement>(opened).Append("half").has_value());
  }
  EXPECT_EQ(folder.Read("out.csv"), "old\n");
  EXPECT_EQ(FolderNames(folder.path()), std::vector<std::string>{"out.csv"});
  const auto refused = files::FileReplacement::Open(folder.path().string());
  ASSERT_TRUE(std::holds_alternative<files::FileError>(refused));
  EXPECT_EQ(std::get<files::FileError>(refused).reason, std::strerror(EISDIR));
}

}  // namespace
