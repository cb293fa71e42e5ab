#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace fault_test {

// What a test can see of one entry of a folder without trusting the program
// under test: its kind, permissions, size and a checksum of its bytes (or the
// target of a symbolic link).
struct EntryPrint {
  std::string kind;  // "file", "folder", "link", "fifo", "other"
  unsigned mode = 0;
  std::uintmax_t size = 0;
  std::uint64_t checksum = 0;
  std::string target;

  bool operator==(const EntryPrint&) const = default;
};

// Every entry under a folder, by its path relative to the folder; symbolic
// links are recorded, not followed.
using FolderSnapshot = std::map<std::string, EntryPrint>;

FolderSnapshot TakeSnapshot(const std::filesystem::path& folder);

// The differences of after from before, one line each: an entry changed or
// gone, and an entry that is new unless its path is one of created.
std::vector<std::string> SnapshotChanges(const FolderSnapshot& before, const FolderSnapshot& after,
                                         const std::vector<std::string>& created);

}  // namespace fault_test
