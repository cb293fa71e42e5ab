#include "files/bounded_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "files/descriptor.h"

namespace files {

namespace {

// Why a file of this kind cannot be read whole; nothing for a regular file.
std::optional<FileError> KindRefusal(const std::string& path, const struct stat& status) {
  if (S_ISREG(status.st_mode)) return std::nullopt;
  if (S_ISDIR(status.st_mode)) {
    errno = EISDIR;
    return FileErrorFromErrno(path);
  }
  return FileError{path, "not a regular file"};
}

}  // namespace

FileError TooLargeError(const std::string& path, std::size_t maxBytes) {
  return FileError{path, "the file is larger than " + std::to_string(maxBytes) + " bytes"};
}

std::optional<FileError> BoundedBytes::Take(std::string_view piece) {
  if (piece.size() > maxBytes_ - bytes.size()) return TooLargeError(path_, maxBytes_);
  bytes.append(piece);
  return std::nullopt;
}

std::optional<FileError> ReadToEnd(int fd, const std::string& path, ByteSink& sink) {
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

std::optional<FileError> ReadRegularFile(const std::string& path, std::size_t maxBytes,
                                         ByteSink& sink) {
  // Looked at before it is opened: opening a device may already act on it.
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return FileErrorFromErrno(path);
  if (auto refusal = KindRefusal(path, status)) return refusal;
  Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!file) return FileErrorFromErrno(path);
  // Whatever now sits at path is what is read: look again.
  if (::fstat(file.get(), &status) != 0) return FileErrorFromErrno(path);
  if (auto refusal = KindRefusal(path, status)) return refusal;
  if (static_cast<std::uintmax_t>(status.st_size) > maxBytes) return TooLargeError(path, maxBytes);
  sink.Expect(static_cast<std::size_t>(status.st_size));
  return ReadToEnd(file.get(), path, sink);
}

}  // namespace files
