#include "files/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "files/gzip_expander.h"
#include "files/pending_file.h"
#include "text/shown_text.h"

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

// Takes the bytes of a file as they are, to at most maxBytes.
struct PlainBytes {
  PlainBytes(const std::string& path, std::size_t maxBytes) : path(path), maxBytes(maxBytes) {}
  std::optional<FileError> Take(std::string_view chunk) {
    if (chunk.size() > maxBytes - bytes.size()) return TooLarge(path, maxBytes);
    bytes.append(chunk);
    return std::nullopt;
  }
  const std::string& path;
  std::size_t maxBytes;
  std::string bytes;
};

// Takes the bytes of a file and, when they begin as gzip data, expands them:
// both what is read and what it expands to are held to maxBytes.
class ExpandedBytes {
 public:
  ExpandedBytes(const std::string& path, std::size_t maxBytes)
      : path_(path), maxBytes_(maxBytes), head_(path, maxBytes) {}

  std::optional<FileError> Take(std::string_view chunk) {
    if (gzip_) {
      read_ += chunk.size();
      if (read_ > maxBytes_) return TooLarge(path_, maxBytes_);
      if (auto reason = gzip_->Feed(chunk, bytes)) return Refusal(path_, *reason);
      return std::nullopt;
    }
    if (decided_) return head_.Take(chunk);
    // A read may give a single byte: the first two decide.
    if (auto failure = head_.Take(chunk)) return failure;
    if (head_.bytes.size() < 2) return std::nullopt;
    decided_ = true;
    if (!IsGzipData(head_.bytes)) return std::nullopt;
    gzip_.emplace(maxBytes_);
    std::string compressed = std::move(head_.bytes);
    head_.bytes.clear();
    return Take(compressed);
  }

  // The reason when gzip data ended before it was complete.
  std::optional<std::string> Finish() {
    if (gzip_) return gzip_->Finish();
    bytes = std::move(head_.bytes);
    return std::nullopt;
  }

  std::string bytes;

 private:
  const std::string& path_;
  std::size_t maxBytes_;
  PlainBytes head_;  // the bytes as read, while they are not gzip data
  std::optional<GzipExpander> gzip_;
  std::size_t read_ = 0;
  bool decided_ = false;
};

// Reads fd to its end, handing each chunk to sink as it comes.
template <typename Sink>
std::optional<FileError> ReadChunks(int fd, const std::string& path, Sink& sink) {
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      return FileErrorFromErrno(path);
    }
    if (got == 0) return std::nullopt;
    if (auto failure = sink.Take(std::string_view(buffer, static_cast<std::size_t>(got))))
      return failure;
  }
}

// Reads the regular file at path, of at most maxBytes, into sink.
template <typename Sink>
std::optional<FileError> ReadBounded(const std::string& path, std::size_t maxBytes, Sink& sink) {
  // Looked at before it is opened: opening a device may already act on it.
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return FileErrorFromErrno(path);
  if (auto refusal = KindRefusal(path, status)) return refusal;
  Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!file) return FileErrorFromErrno(path);
  // Whatever now sits at path is what is read: look again.
  if (::fstat(file.get(), &status) != 0) return FileErrorFromErrno(path);
  if (auto refusal = KindRefusal(path, status)) return refusal;
  if (static_cast<std::uintmax_t>(status.st_size) > maxBytes) return TooLarge(path, maxBytes);
  return ReadChunks(file.get(), path, sink);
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
  return Refusal(path, "the folder \"" + text::ShownName(folder.string()) +
                           "\" cannot be written (" + std::strerror(EACCES) + ")");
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
  PlainBytes plain(path, maxBytes);
  if (auto failure = ReadBounded(path, maxBytes, plain)) return *failure;
  return std::move(plain.bytes);
}

std::variant<std::string, FileError> ReadDecompressedBytes(const std::string& path,
                                                           std::size_t maxBytes) {
  ExpandedBytes expanded(path, maxBytes);
  const std::optional<FileError> failure = path == kStandardInputName
                                               ? ReadChunks(STDIN_FILENO, path, expanded)
                                               : ReadBounded(path, maxBytes, expanded);
  if (failure) return *failure;
  if (auto reason = expanded.Finish()) return Refusal(path, *reason);
  return std::move(expanded.bytes);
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
