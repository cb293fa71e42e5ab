#include "files/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "files/pending_file.h"

namespace files {

namespace {

// Closes a descriptor on every way out of a function.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }
  // Closes now, so that a failure of the close itself can be told.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

FileError Refusal(const std::string& path, const std::string& reason) {
  return FileError{path, reason};
}

FileError TooLarge(const std::string& path, std::size_t maxBytes) {
  return Refusal(path, "the file is larger than " + std::to_string(maxBytes) + " bytes");
}

// Why a file of this kind cannot be read whole; nothing for a regular file.
std::optional<FileError> KindRefusal(const std::string& path, const struct stat& status) {
  if (S_ISREG(status.st_mode)) return std::nullopt;
  if (S_ISDIR(status.st_mode)) {
    errno = EISDIR;
    return FileErrorFromErrno(path);
  }
  return Refusal(path, "not a regular file");
}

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

}  // namespace

std::variant<std::string, FileError> ReadFileBytes(const std::string& path, std::size_t maxBytes) {
  // Looked at before it is opened: opening a device may already act on it.
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return FileErrorFromErrno(path);
  if (auto refusal = KindRefusal(path, status)) return *refusal;
  Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!file) return FileErrorFromErrno(path);
  // Whatever now sits at path is what is read: look again.
  if (::fstat(file.get(), &status) != 0) return FileErrorFromErrno(path);
  if (auto refusal = KindRefusal(path, status)) return *refusal;
  if (static_cast<std::uintmax_t>(status.st_size) > maxBytes) return TooLarge(path, maxBytes);
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(status.st_size));
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      return FileErrorFromErrno(path);
    }
    if (got == 0) break;
    if (bytes.size() + static_cast<std::size_t>(got) > maxBytes) return TooLarge(path, maxBytes);
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  return bytes;
}

std::optional<FileError> ReplaceFile(const std::string& path, std::string_view bytes) {
  std::string target = path;
  struct stat status {};
  if (::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) {
    if (char* resolved = ::realpath(path.c_str(), nullptr)) {
      target = resolved;
      std::free(resolved);
    }
  }
  const bool exists = ::stat(target.c_str(), &status) == 0;
  if (exists && S_ISDIR(status.st_mode)) {
    errno = EISDIR;
    return FileErrorFromErrno(path);
  }
  if (exists && !S_ISREG(status.st_mode)) return WriteInPlace(path, bytes);
  // Renaming over a file needs only the folder's permission: a file its owner
  // made read-only is refused as an ordinary write to it would be.
  if (exists && ::access(target.c_str(), W_OK) != 0) return FileErrorFromErrno(path);

  const std::filesystem::path folder = std::filesystem::path(target).parent_path();
  PendingFile file(folder.empty() ? "." : folder.string());
  if (!file) return FileErrorFromErrno(path);
  // An existing file keeps its permissions; a new one gets the usual ones.
  const bool written = (!exists || ::fchmod(file.descriptor(), status.st_mode & 07777) == 0) &&
                       WriteAll(file.descriptor(), bytes) && ::fsync(file.descriptor()) == 0 &&
                       file.Publish(target);
  if (written) return std::nullopt;
  return FileErrorFromErrno(path);
}

}  // namespace files
