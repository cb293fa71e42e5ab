/*
 * Fills a test folder with a base sequence file and with the directories, pipes, links and
 * permissions a test asks for, and can hand it all to the child's user.
 */
#include "fault_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include "fault_inputs.h"

namespace fault_test {

namespace fs = std::filesystem;

FaultFolder::FaultFolder() { folder_.Write("base.seq", kBaseSequences); }

void FaultFolder::Folder(const std::string& name) const { fs::create_directory(path() / name); }

void FaultFolder::Fifo(const std::string& name) const { ::mkfifo((path() / name).c_str(), 0644); }

void FaultFolder::Link(const std::string& name, const std::string& target) const {
  fs::create_symlink(target, path() / name);
}

void FaultFolder::Mode(const std::string& name, fs::perms mode) const {
  fs::permissions(name.empty() ? path() : path() / name, mode);
}

void FaultFolder::HandTo(const ChildUser& user) const {
  if (!user.dropped) return;
  ::lchown(path().c_str(), user.uid, user.gid);
  // lchown changes a link itself and not its target, so files outside the folder keep their owner.
  for (const auto& entry : fs::recursive_directory_iterator(path()))
    ::lchown(entry.path().c_str(), user.uid, user.gid);
}

}  // namespace fault_test
