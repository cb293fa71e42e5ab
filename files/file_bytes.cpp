#include "files/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>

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
  auto opened = FileReplacement::Open(path);
  if (auto* error = std::get_if<FileError>(&opened)) return *error;
  auto& replacement = std::get<FileReplacement>(opened);
  if (auto error = replacement.Append(bytes)) return error;
  return replacement.Commit();
}

std::variant<FileReplacement, FileError> FileReplacement::Open(const std::string& path) {
  const std::optional<std::filesystem::path> target = FinalTarget(path);
  if (!target) return FileErrorFromErrno(path);
  struct stat status {};
  const bool exists = ::stat(target->c_str(), &status) == 0;
  if (exists && S_ISDIR(status.st_mode)) {
    errno = EISDIR;
    return FileErrorFromErrno(path);
  }
  FileReplacement replacement;
  replacement.path_ = path;
  replacement.target_ = target->string();
  if (exists && !S_ISREG(status.st_mode)) {
    // Devices and FIFOs: opened without waiting for a reader (a FIFO nobody
    // reads fails at once), then written as usual.
    replacement.inPlace_ = Descriptor(::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
    if (!replacement.inPlace_) return FileErrorFromErrno(path);
    const int flags = ::fcntl(replacement.inPlace_.get(), F_GETFL);
    if (flags < 0 || ::fcntl(replacement.inPlace_.get(), F_SETFL, flags & ~O_NONBLOCK) < 0)
      return FileErrorFromErrno(path);
    return replacement;
  }
  // Renaming over a file needs only the folder's permission: a file its owner
  // made read-only is refused as an ordinary write to it would be.
  if (exists && ::access(target->c_str(), W_OK) != 0) return FileErrorFromErrno(path);
  replacement.pending_ = std::make_unique<PendingFile>(FolderOf(*target));
  if (!*replacement.pending_) return FolderRefusal(path, *target);
  // An existing file keeps its owner and permissions; a new one gets the
  // usual ones.
  if (exists && !KeepOwnerAndMode(replacement.pending_->descriptor(), status))
    return FileErrorFromErrno(path);
  return replacement;
}

FileReplacement::FileReplacement() = default;
FileReplacement::FileReplacement(FileReplacement&& other) noexcept
    : path_(std::move(other.path_)),
      target_(std::move(other.target_)),
      pending_(std::move(other.pending_)),
      inPlace_(std::move(other.inPlace_)) {}

FileReplacement::~FileReplacement() { GiveUp(); }

int FileReplacement::descriptor() const {
  return pending_ ? pending_->descriptor() : inPlace_.get();
}

void FileReplacement::GiveUp() {
  const int saved = errno;
  inPlace_ = Descriptor();
  pending_.reset();
  errno = saved;
}

std::optional<FileError> FileReplacement::Append(std::string_view bytes) {
  if (descriptor() >= 0 && WriteAll(descriptor(), bytes)) return std::nullopt;
  const FileError error = FileErrorFromErrno(path_);
  GiveUp();
  return error;
}

std::optional<FileError> FileReplacement::Commit() {
  if (descriptor() < 0) {
    errno = EBADF;
    return FileErrorFromErrno(path_);
  }
  if (!pending_) {
    if (!inPlace_.Close()) return FileErrorFromErrno(path_);
    return std::nullopt;
  }
  if (::fsync(pending_->descriptor()) == 0 && pending_->Publish(target_)) {
    pending_.reset();
    return std::nullopt;
  }
  const FileError error = FileErrorFromErrno(path_);
  GiveUp();
  return error;
}

}  // namespace files
