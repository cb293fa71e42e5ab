#include "files/pending_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace files {

namespace {

// The name under which the kernel reaches an open file, for linkat; it
// exists only where /proc is mounted.
std::string DescriptorPath(int descriptor) { return "/proc/self/fd/" + std::to_string(descriptor); }

// Removes name without changing errno, which tells why it is removed.
void RemoveQuietly(const std::string& name) {
  const int saved = errno;
  ::unlink(name.c_str());
  errno = saved;
}

// How a file system without unnamed files, or a kernel without them, answers.
bool UnnamedFilesUnsupported(int error) {
  return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

}  // namespace

PendingFile::PendingFile(const std::string& folder) : folder_(folder) {
  descriptor_ = Descriptor(::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
  if (descriptor_) {
    struct stat status {};
    if (::lstat(DescriptorPath(descriptor_.get()).c_str(), &status) == 0) return;
    descriptor_ = Descriptor();
  } else if (!UnnamedFilesUnsupported(errno)) {
    return;
  }
  CreateNamed();
}

PendingFile::~PendingFile() {
  descriptor_ = Descriptor();
  if (!name_.empty()) RemoveQuietly(name_);
}

std::string PendingFile::ShortName() {
  static std::atomic<unsigned> counter{0};
  return folder_ + "/.part-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

bool PendingFile::CreateNamed() {
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name = ShortName();
    descriptor_ = Descriptor(::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (descriptor_) {
      name_ = name;
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

bool PendingFile::Publish(const std::string& target) {
  if (name_.empty()) {
    // A new name is made in one step; an existing one is replaced by a rename,
    // which needs a name to rename from, held only for that moment.
    const std::string self = DescriptorPath(descriptor_.get());
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      descriptor_ = Descriptor();  // the bytes are on disk: nothing is left for close to fail
      return true;
    }
    if (errno != EEXIST) return false;
    for (int attempt = 0; name_.empty(); ++attempt) {
      const std::string name = ShortName();
      if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
        name_ = name;
      else if (errno != EEXIST || attempt == 100)
        return false;
    }
  }
  if (!descriptor_.Close() || ::rename(name_.c_str(), target.c_str()) != 0) return false;
  name_.clear();
  return true;
}

}  // namespace files
