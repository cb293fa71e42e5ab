#include "files/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <utility>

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

// A name beside target that no file has yet, created empty; -1 when none
// could be created.
int CreateTemporaryBeside(const std::filesystem::path& target, std::string& name) {
  for (int attempt = 0;; ++attempt) {
    const std::filesystem::path candidate =
        target.parent_path() / ("." + target.filename().string() + "." +
                                std::to_string(::getpid()) + "-" + std::to_string(attempt));
    name = candidate.string();
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST || attempt == 100) return fd;
  }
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
  auto opened = FileReplacement::Open(path);
  if (auto* error = std::get_if<FileError>(&opened)) return *error;
  auto& replacement = std::get<FileReplacement>(opened);
  if (auto error = replacement.Append(bytes)) return error;
  return replacement.Commit();
}

std::variant<FileReplacement, FileError> FileReplacement::Open(const std::string& path) {
  FileReplacement replacement;
  replacement.path_ = path;
  replacement.target_ = path;
  struct stat status {};
  if (::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) {
    if (char* resolved = ::realpath(path.c_str(), nullptr)) {
      replacement.target_ = resolved;
      std::free(resolved);
    }
  }
  const std::string& target = replacement.target_;
  const bool exists = ::stat(target.c_str(), &status) == 0;
  if (exists && S_ISDIR(status.st_mode)) {
    errno = EISDIR;
    return FileErrorFromErrno(path);
  }
  if (exists && !S_ISREG(status.st_mode)) {
    // Devices and FIFOs: opened without waiting for a reader (a FIFO nobody
    // reads fails at once), then written as usual.
    replacement.fd_ = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (replacement.fd_ < 0) return FileErrorFromErrno(path);
    const int flags = ::fcntl(replacement.fd_, F_GETFL);
    if (flags < 0 || ::fcntl(replacement.fd_, F_SETFL, flags & ~O_NONBLOCK) < 0)
      return FileErrorFromErrno(path);
    return replacement;
  }
  // Renaming over a file needs only the folder's permission: a file its owner
  // made read-only is refused as an ordinary write to it would be.
  if (exists && ::access(target.c_str(), W_OK) != 0) return FileErrorFromErrno(path);
  replacement.fd_ = CreateTemporaryBeside(target, replacement.temporary_);
  if (replacement.fd_ < 0) {
    const FileError error = FileErrorFromErrno(path);
    replacement.temporary_.clear();
    return error;
  }
  // An existing file keeps its permissions; a new one gets the usual ones.
  replacement.keepMode_ = exists;
  replacement.mode_ = status.st_mode & 07777;
  return replacement;
}

FileReplacement::FileReplacement(FileReplacement&& other) noexcept
    : path_(std::move(other.path_)),
      target_(std::move(other.target_)),
      temporary_(std::move(other.temporary_)),
      fd_(other.fd_),
      keepMode_(other.keepMode_),
      mode_(other.mode_) {
  other.fd_ = -1;
  other.temporary_.clear();
}

FileReplacement::~FileReplacement() { GiveUp(); }

void FileReplacement::GiveUp() {
  const int saved = errno;
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
  errno = saved;
}

std::optional<FileError> FileReplacement::Append(std::string_view bytes) {
  if (fd_ >= 0 && WriteAll(fd_, bytes)) return std::nullopt;
  const FileError error = FileErrorFromErrno(path_);
  GiveUp();
  return error;
}

std::optional<FileError> FileReplacement::Commit() {
  if (fd_ < 0) {
    errno = EBADF;
    return FileErrorFromErrno(path_);
  }
  if (temporary_.empty()) {
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) return FileErrorFromErrno(path_);
    return std::nullopt;
  }
  Descriptor file(fd_);
  fd_ = -1;
  const bool written = (!keepMode_ || ::fchmod(file.get(), mode_) == 0) &&
                       ::fsync(file.get()) == 0 && file.Close() &&
                       ::rename(temporary_.c_str(), target_.c_str()) == 0;
  if (written) {
    temporary_.clear();
    return std::nullopt;
  }
  const FileError error = FileErrorFromErrno(path_);
  GiveUp();
  return error;
}

}  // namespace files
