/*
 * Checks reading whole files and replacing them, on real files, links and pipes in a scratch
 * folder. A replacement collects its bytes where no folder listing shows them and takes over the
 * target's name in one step, so a reader sees the old content or the new. Results come back as
 * values, either the content or an error with the path as given and the system's reason. Most
 * tests end by listing the folder, since a leftover temporary would appear there.
 */
#include "files/file_bytes.h"
#include "files/pending_file.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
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
  // The order of a directory iterator is unspecified, so the names are sorted to be comparable.
  // Names starting with a dot are listed too.
  std::sort(names.begin(), names.end());
  return names;
}

TEST(ReadFileBytesTest, AWholeRegularFileUpToTheLimit) {
  test_support::ScratchFolder folder;
  // The length is given because the zero byte would end the literal early. The line ends and the
  // 0x1A must come through unchanged.
  const std::string bytes("a\0b\r\n\x1a tail", 11);
  const std::string path = folder.Write("f.bin", bytes);
  // The limit is inclusive: 11 bytes with a limit of 11 are read, as is an empty file with a limit
  // of 0.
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
  // The kind of file is judged before its content is read, as neither the pipe nor the device
  // would ever come to an end. The oversize file is one byte over the limit.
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
  // Shorter than the content before it, so bytes left over from the old file would show.
  ASSERT_FALSE(files::ReplaceFile(path, "short").has_value());
  EXPECT_EQ(folder.Read("out.txt"), "short");
  ASSERT_FALSE(files::ReplaceFile(path, "").has_value());
  EXPECT_EQ(folder.Read("out.txt"), "");
  EXPECT_EQ(FolderNames(folder.path()), std::vector<std::string>{"out.txt"});
}

TEST(ReplaceFileTest, KeepsPermissionsAndWritesThroughALink) {
  test_support::ScratchFolder folder;
  const std::string path = folder.Write("kept.txt", "old");
  // Group reading without access for others differs from what a new file usually gets, so lost
  // permissions would be noticed.
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::create_symlink("kept.txt", folder.path() / "link.txt");
  ASSERT_FALSE(files::ReplaceFile((folder.path() / "link.txt").string(), "new").has_value());
  // A rename onto the link's own name would have put a plain file in its place.
  EXPECT_TRUE(fs::is_symlink(folder.path() / "link.txt"));
  EXPECT_EQ(folder.Read("kept.txt"), "new");
  EXPECT_EQ(fs::status(path).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// Every link of a chain is taken from its own folder; the links stay, and
// the file at the end of the chain is made where there is none.
TEST(ReplaceFileTest, FollowsAChainOfLinksToItsEndAndMakesAMissingTarget) {
  test_support::ScratchFolder folder;
  fs::create_directory(folder.path() / "sub");
  fs::create_symlink("sub/hop", folder.path() / "start");
  // Taken from sub, this leads back to end.txt in the scratch folder. Taken from the folder of the
  // first link, it would lead outside.
  fs::create_symlink("../end.txt", folder.path() / "sub" / "hop");
  ASSERT_FALSE(files::ReplaceFile((folder.path() / "start").string(), "made").has_value());
  EXPECT_EQ(folder.Read("end.txt"), "made");
  EXPECT_EQ(fs::read_symlink(folder.path() / "start"), "sub/hop");
  EXPECT_EQ(fs::read_symlink(folder.path() / "sub" / "hop"), "../end.txt");
  // The first call had to create the target, and this one replaces it through the same chain.
  ASSERT_FALSE(files::ReplaceFile((folder.path() / "start").string(), "again").has_value());
  EXPECT_EQ(folder.Read("end.txt"), "again");
  EXPECT_EQ(FolderNames(folder.path()), (std::vector<std::string>{"end.txt", "start", "sub"}));
  EXPECT_EQ(FolderNames(folder.path() / "sub"), std::vector<std::string>{"hop"});
}

TEST(ReplaceFileTest, FailuresNameTheFileAndTheReason) {
  test_support::ScratchFolder folder;
  const std::string fifo = (folder.path() / "fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // A link to itself never resolves, and the next one points into a folder that does not exist.
  fs::create_symlink("loop", folder.path() / "loop");
  fs::create_symlink("none/x.txt", folder.path() / "lost");
  const struct {
    std::string path;
    const char* reason;
  } cases[] = {
      {(folder.path() / "loop").string(), std::strerror(ELOOP)},
      {(folder.path() / "lost").string(), std::strerror(ENOENT)},
      {(folder.path() / "no-such-folder" / "x.txt").string(), std::strerror(ENOENT)},
      {folder.path().string(), std::strerror(EISDIR)},
      {"/dev/full", std::strerror(ENOSPC)},  // written in place, the write fails
      {fifo, std::strerror(ENXIO)},          // nobody reads: refused at once
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const auto error = files::ReplaceFile(c.path, "bytes");
    ASSERT_TRUE(error.has_value());
    // The error names the path the caller gave, not the one a link led to.
    EXPECT_EQ(error->path, c.path);
    EXPECT_EQ(error->reason, c.reason);
  }
  // A failure leaves neither a temporary nor a new file, and the links are still in place.
  EXPECT_EQ(FolderNames(folder.path()), (std::vector<std::string>{"fifo", "loop", "lost"}));
  EXPECT_TRUE(fs::is_symlink(folder.path() / "loop"));
}

// Writes beyond the file size limit fail as a full disk would, even for root.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    // Passing the limit raises this signal, whose default action ends the process. Ignored, it
    // lets the write fail with EFBIG instead.
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limited = previous_;
    // Lowering the soft limit alone lets a process without privileges raise it again afterwards.
    limited.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limited);
  }
  // The limit is lifted before the signal handler comes back, so that no write in between can end
  // the process.
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousHandler_);
  }

 private:
  // Both limits as they were, which the destructor puts back.
  rlimit previous_{};
  void (*previousHandler_)(int);
};

TEST(ReplaceFileTest, AFailedWriteLeavesTheOldFileAndNoTemporary) {
  test_support::ScratchFolder folder;
  const std::string path = folder.Write("map.map", "the old content");
  // Declared outside the block so that the result survives it, while the limit is gone before the
  // checks read files and report.
  std::optional<files::FileError> error;
  {
    FileSizeLimit limit(64);
    // 1000 bytes cannot fit under a limit of 64, so the failure comes while writing, before the
    // old file is touched.
    error = files::ReplaceFile(path, std::string(1000, 'n'));
  }
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->path, path);
  EXPECT_EQ(error->reason, std::strerror(EFBIG));
  EXPECT_EQ(folder.Read("map.map"), "the old content");
  EXPECT_EQ(FolderNames(folder.path()), std::vector<std::string>{"map.map"});
}

// What the write makes on its way adds nothing to the name: one of the
// longest a folder takes is written new and replaced.
TEST(ReplaceFileTest, TakesNamesOfTheLongestLength) {
  test_support::ScratchFolder folder;
  // 255 bytes is the usual longest name on Linux file systems. A temporary named after the target
  // with a suffix would be refused.
  const std::string name(255, 'n');
  const std::string path = (folder.path() / name).string();
  ASSERT_FALSE(files::ReplaceFile(path, "new").has_value());
  ASSERT_FALSE(files::ReplaceFile(path, "replaced").has_value());
  EXPECT_EQ(folder.Read(name), "replaced");
  EXPECT_EQ(FolderNames(folder.path()), std::vector<std::string>{name});
}

// Only the super-user may give a file to another user; any user may give it
// a group of its own.
TEST(ReplaceFileTest, KeepsTheOwnerAndGroupWhereTheProcessMayGiveThem) {
  test_support::ScratchFolder folder;
  const std::string path = folder.Write("owned.txt", "old");
  uid_t owner = ::geteuid();
  gid_t group = ::getegid();
  if (::geteuid() == 0) {
    // The numbers need not belong to an existing user or group, because the system stores them as
    // they are.
    owner = 4242;
    group = 4343;
  } else {
    // Called with a size of 0, getgroups returns the count and stores nothing, so the second call
    // has room for them all.
    std::vector<gid_t> groups(static_cast<std::size_t>(::getgroups(0, nullptr)));
    ::getgroups(static_cast<int>(groups.size()), groups.data());
    // A new file usually gets the effective group, so keeping that one would prove nothing. The
    // test needs another group of the user.
    const auto other =
        std::find_if(groups.begin(), groups.end(), [](gid_t g) { return g != ::getegid(); });
    if (other == groups.end()) GTEST_SKIP() << "the user has no second group to keep";
    group = *other;
  }
  ASSERT_EQ(::chown(path.c_str(), owner, group), 0);
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  ASSERT_FALSE(files::ReplaceFile(path, "new").has_value());
  // The struct keyword is needed because a function has the same name.
  struct stat status {};
  ASSERT_EQ(::stat(path.c_str(), &status), 0);
  EXPECT_EQ(status.st_uid, owner);
  EXPECT_EQ(status.st_gid, group);
  // The mask drops the file type bits and leaves the permissions with the set-id and sticky bits.
  EXPECT_EQ(status.st_mode & 07777, 0640u);
  EXPECT_EQ(folder.Read("owned.txt"), "new");
}

// The replaced file is a new one: another hard link of the old one keeps the
// old bytes.
TEST(ReplaceFileTest, AnotherHardLinkKeepsTheOldBytes) {
  test_support::ScratchFolder folder;
  const std::string path = folder.Write("a.txt", "old");
  fs::create_hard_link(path, folder.path() / "b.txt");
  ASSERT_FALSE(files::ReplaceFile(path, "new").has_value());
  EXPECT_EQ(folder.Read("a.txt"), "new");
  EXPECT_EQ(folder.Read("b.txt"), "old");
  // The count falls from 2 to 1 because the first name now belongs to a different file.
  EXPECT_EQ(fs::hard_link_count(folder.path() / "b.txt"), 1u);
}

// A file with the bytes, not yet published.
void WritePending(files::PendingFile& file, const std::string& bytes) {
  // Fatal assertions need a function returning void. They leave this helper alone, and the calling
  // test goes on.
  ASSERT_TRUE(file);
  ASSERT_EQ(::write(file.descriptor(), bytes.data(), bytes.size()),
            static_cast<ssize_t>(bytes.size()));
}

TEST(PendingFileTest, ShowsNothingUntilPublishedAndNothingWhenDropped) {
  test_support::ScratchFolder folder;
  const std::string target = (folder.path() / "out.txt").string();
  {
    // The block ends the object without a Publish, which discards its bytes.
    files::PendingFile dropped(folder.path().string());
    WritePending(dropped, "lost");
  }
  EXPECT_EQ(FolderNames(folder.path()), std::vector<std::string>{});

  files::PendingFile first(folder.path().string());
  WritePending(first, "first");
  // The bytes are written, yet the file has no name in the folder until Publish gives it one.
  EXPECT_EQ(FolderNames(folder.path()), std::vector<std::string>{});
  ASSERT_TRUE(first.Publish(target));
  EXPECT_EQ(folder.Read("out.txt"), "first");

  files::PendingFile second(folder.path().string());
  WritePending(second, "second");
  EXPECT_EQ(FolderNames(folder.path()), std::vector<std::string>{"out.txt"});
  EXPECT_EQ(folder.Read("out.txt"), "first");
  // This time the name is taken, so publishing has to replace a file and not just add one.
  ASSERT_TRUE(second.Publish(target));
  EXPECT_EQ(folder.Read("out.txt"), "second");
  EXPECT_EQ(FolderNames(folder.path()), std::vector<std::string>{"out.txt"});
}

TEST(PendingFileTest, AFolderThatIsNoneFailsWithTheSystemsReason) {
  test_support::ScratchFolder folder;
  const files::PendingFile file((folder.path() / "none").string());
  EXPECT_FALSE(file);
  // The constructor leaves its reason in errno, so nothing that might change it may come between
  // the two.
  EXPECT_EQ(errno, ENOENT);
}

}  // namespace

namespace {

TEST(FileReplacementTest, PiecesReplaceTheFileOnlyAtCommit) {
  test_support::ScratchFolder folder;
  const std::string path = folder.Write("out.csv", "old\n");
  {
    auto opened = files::FileReplacement::Open(path);
    ASSERT_TRUE(std::holds_alternative<files::FileReplacement>(opened));
    // A reference into the variant, so the pieces and the commit go to the one object that opened
    // holds.
    auto& replacement = std::get<files::FileReplacement>(opened);
    ASSERT_FALSE(replacement.Append("a,").has_value());
    ASSERT_FALSE(replacement.Append("b\n").has_value());
    EXPECT_EQ(folder.Read("out.csv"), "old\n");  // nothing seen before the commit
    // The block ends after the commit, so the checks below also show that destroying a committed
    // replacement leaves the new file alone.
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
    // The object is destroyed without a commit, which is how a replacement is given up.
    ASSERT_FALSE(std::get<files::FileReplacement>(opened).Append("half").has_value());
  }
  EXPECT_EQ(folder.Read("out.csv"), "old\n");
  EXPECT_EQ(FolderNames(folder.path()), std::vector<std::string>{"out.csv"});
  // A folder is refused on opening, before any piece is accepted.
  const auto refused = files::FileReplacement::Open(folder.path().string());
  ASSERT_TRUE(std::holds_alternative<files::FileError>(refused));
  EXPECT_EQ(std::get<files::FileError>(refused).reason, std::strerror(EISDIR));
}

}  // namespace
