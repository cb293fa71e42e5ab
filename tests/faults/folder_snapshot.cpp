/*
 * Records every entry below a folder and reports what differs between two such records. A test
 * takes one snapshot before it runs a program and one after, then compares the two by relative
 * path. An entry is described by its own status, so a symbolic link counts as a link whatever it
 * points to.
 */
#include "folder_snapshot.h"

#include <sys/stat.h>

#include <algorithm>
#include <fstream>

namespace fault_test {

namespace {

// FNV-1a over the whole file: enough to tell any change a program makes.
std::uint64_t Checksum(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::uint64_t hash = 14695981039346656037ull;
  char buffer[1 << 16];
  // The last block is usually short: read fails, yet gcount still holds its bytes. A file of 70000
  // bytes comes as 65536 and then 4464; the next read gets 0 and ends the loop.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    for (std::streamsize k = 0; k < in.gcount(); ++k) {
      hash ^= static_cast<unsigned char>(buffer[k]);
      hash *= 1099511628211ull;
    }
  }
  return hash;
}

EntryPrint Print(const std::filesystem::path& entry) {
  struct stat status {};
  EntryPrint print;
  // An entry that cannot be examined keeps an empty kind, but its path still enters the snapshot.
  if (::lstat(entry.c_str(), &status) != 0) return print;
  print.mode = status.st_mode & 07777;
  if (S_ISLNK(status.st_mode)) {
    print.kind = "link";
    print.target = std::filesystem::read_symlink(entry).string();
  } else if (S_ISDIR(status.st_mode)) {
    print.kind = "folder";
  } else if (S_ISFIFO(status.st_mode)) {
    print.kind = "fifo";
  } else if (S_ISREG(status.st_mode)) {
    print.kind = "file";
    print.size = static_cast<std::uintmax_t>(status.st_size);
    print.checksum = Checksum(entry);
  } else {
    print.kind = "other";
  }
  return print;
}

}  // namespace

FolderSnapshot TakeSnapshot(const std::filesystem::path& folder) {
  FolderSnapshot snapshot;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    snapshot[entry.path().lexically_relative(folder).string()] = Print(entry.path());
  return snapshot;
}

std::vector<std::string> SnapshotChanges(const FolderSnapshot& before, const FolderSnapshot& after,
                                         const std::vector<std::string>& created) {
  std::vector<std::string> changes;
  for (const auto& [path, print] : before) {
    const auto found = after.find(path);
    if (found == after.end())
      changes.push_back("gone: " + path);
    else if (!(found->second == print))
      changes.push_back("changed: " + path);
  }
  for (const auto& [path, print] : after) {
    // A path in created excuses only its appearance: if it was there before and differs now, the
    // loop above still reports it.
    if (before.count(path) == 0 && std::find(created.begin(), created.end(), path) == created.end())
      changes.push_back("new: " + path);
  }
  return changes;
}

}  // namespace fault_test
