#include "files/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "files/bounded_read.h"
#include "files/descriptor.h"
#include "files/pending_file.h"
#include "text/shown_text.h"

namespace files {

namespace {

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Devices and FIFOs: opened without waiting for a reader (a FIFO nobody reads
// fails at once), then written as usual.
std::optional<FileError> WriteInPlace(const std::string& path, std::string_view bytes) {
  Descriptor file(::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
  if (!file) return FileErrorFromErrno(path);
  const int flags = ::fcntl(file.get(), F_GETFL);
  if (flags < 0 || ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK) < 0)
    return FileErrorFromErrno(path);
  if (!WriteAll(file.get(), bytes) || !file.Close()) return FileErrorFromErrno(path);
  return std::nullopt;
}

// Where a write to path lands: path itself, or the file its chain of
// symbolic links ends at, which need not exist yet (a dangling link names the
// file to create). Each link's target is taken from the link's own folder.
// Nothing, with errno set, for a chain of more than 40 links (a loop) or a
// name that cannot be looked at.
std::optional<std::filesystem::path> FinalTarget(const std::string& path) {
  std::filesystem::path current = path;
  for (int link = 0; link <= 40; ++link) {
    struct stat status {};
    if (::lstat(current.c_str(), &status) != 0) {
      if (errno == ENOENT) return current;
      return std::nullopt;
    }
    if (!S_ISLNK(status.st_mode)) return current;
    std::error_code error;
    const std::filesystem::path next = std::filesystem::read_symlink(current, error);
    if (error) {
      errno = error.value();
      return std::nullopt;
    }
    current = next.is_absolute() ? next : current.parent_path() / next;
  }
  errno = ELOOP;
  return std::nullopt;
}

std::string FolderOf(const std::filesystem::path& target) {
  return target.has_parent_path() ? target.parent_path().string() : ".";
}

// A file cannot be made in target's folder: when the user lacks the right,
// the message says it is the folder, not the file, that cannot be written.
FileError FolderRefusal(const std::string& path, const std::filesystem::path& target) {
  if (errno != EACCES) return FileErrorFromErrno(path);
  std::error_code ignored;
  const std::filesystem::path folder = std::filesystem::absolute(target, ignored).parent_path();
  return FileError{path, "the folder \"" + text::ShownName(folder.string()) +
                             "\" cannot be written (" + std::strerror(EACCES) + ")"};
}

// The new file takes the old one's owner and group where the process may
// give them (only the super-user may give a file away), then its
// permissions; a file that changes owner loses set-user and set-group ID.
bool KeepOwnerAndMode(int fd, const struct stat& old) {
  mode_t mode = old.st_mode & 07777;
  if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
    if (errno != EPERM) return false;
    mode &= ~static_cast<mode_t>(S_ISUID | S_ISGID);
    if (::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0 && errno != EPERM) return false;
  }
  return ::fchmod(fd, mode) == 0;
}

}  // namespace

std::variant<std::string, FileError> ReadFileBytes(const std::string& path, std::size_t maxBytes) {
  BoundedBytes bytes(path, maxBytes);
  if (auto failure = ReadRegularFile(path, maxBytes, bytes)) return *failure;
  return std::move(bytes.bytes);
}

std::optional<FileError> ReplaceFile(const std::string& path, std::string_view bytes) {
  const std::optional<std::filesystem::path> target = FinalTarget(path);
  if (!target) return FileErrorFromErrno(path);
  struct stat status {};
  const bool exists = ::stat(target->c_str(), &status) == 0;
  if (exists && S_ISDIR(status.st_mode)) {
    errno = EISDIR;
    return FileErrorFromErrno(path);
  }
  if (exists && !S_ISREG(status.st_mode)) return WriteInPlace(path, bytes);
  // Renaming over a file needs only the folder's permission: a file its owner
  // made read-only is refused as an ordinary write to it would be.
  if (exists && ::access(target->c_str(), W_OK) != 0) return FileErrorFromErrno(path);

  PendingFile file(FolderOf(*target));
  if (!file) return FolderRefusal(path, *target);
  // An existing file keeps its owner and permissions; a new one gets the
  // usual ones.
  const bool written = (!exists || KeepOwnerAndMode(file.descriptor(), status)) &&
                       WriteAll(file.descriptor(), bytes) && ::fsync(file.descriptor()) == 0 &&
                       file.Publish(target->string());
  if (written) return std::nullopt;
  return FileErrorFromErrno(path);
}

}  // namespace files
