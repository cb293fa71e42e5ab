/*
 * Gives bytes piece by piece from memory or from a descriptor, with an empty piece as the end.
 * Open checks what kind of file path names and builds a DescriptorSource by the policy; OpenRange
 * builds on that by seeking and setting left_, which Read counts down. Descriptor pieces all lie
 * in the source's one buffer, so each Read overwrites the piece before it.
 */
#include "files/byte_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace files {

namespace {

constexpr std::size_t kPiece = std::size_t{1} << 16;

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

std::optional<SourceFailure> MemorySource::Read(std::string_view& piece) {
  piece = bytes_;
  // Emptying bytes_ makes the next call give the empty piece that marks the end.
  bytes_ = {};
  return std::nullopt;
}

DescriptorSource::DescriptorSource(Descriptor owned, int fd, std::string path)
    : owned_(std::move(owned)), fd_(fd), path_(std::move(path)), buffer_(kPiece) {}

std::unique_ptr<DescriptorSource> DescriptorSource::StandardInput(const std::string& name) {
  return std::unique_ptr<DescriptorSource>(new DescriptorSource(Descriptor(), STDIN_FILENO, name));
}

DescriptorSource::Opened DescriptorSource::Open(const std::string& path, OpenPolicy policy) {
  if (policy == OpenPolicy::Stream) {
    if (path == kStandardInputName) return StandardInput(path);
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file) return FileErrorFromErrno(path);
    struct stat status {};
    if (::fstat(file.get(), &status) == 0 && S_ISDIR(status.st_mode)) {
      errno = EISDIR;
      return FileErrorFromErrno(path);
    }
    // Taken before the move, which leaves file holding -1.
    const int fd = file.get();
    std::unique_ptr<DescriptorSource> source(new DescriptorSource(std::move(file), fd, path));
    if (S_ISREG(status.st_mode)) source->fileSize_ = static_cast<std::uint64_t>(status.st_size);
    return source;
  }
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return FileErrorFromErrno(path);
  if (auto refusal = KindRefusal(path, status)) return *refusal;
  // O_NONBLOCK keeps the open from waiting for a writer if a FIFO has taken the file's place since
  // the stat; the second KindRefusal then turns it away.
  Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!file) return FileErrorFromErrno(path);
  // Whatever now sits at path is what is read: look again.
  if (::fstat(file.get(), &status) != 0) return FileErrorFromErrno(path);
  if (auto refusal = KindRefusal(path, status)) return *refusal;
  const int fd = file.get();
  std::unique_ptr<DescriptorSource> source(new DescriptorSource(std::move(file), fd, path));
  source->fileSize_ = static_cast<std::uint64_t>(status.st_size);
  return source;
}

// An end at or before begin gives an empty range; begin 100 and end 250 leave 150 bytes to read.
// Pipes cannot seek, so a range of one fails even when begin is 0.
DescriptorSource::Opened DescriptorSource::OpenRange(const std::string& path, std::uint64_t begin,
                                                     std::uint64_t end) {
  Opened opened = Open(path, OpenPolicy::Stream);
  auto* source = std::get_if<std::unique_ptr<DescriptorSource>>(&opened);
  if (!source) return opened;
  if (::lseek((*source)->fd_, static_cast<off_t>(begin), SEEK_SET) < 0)
    return FileErrorFromErrno(path);
  (*source)->left_ = end > begin ? end - begin : 0;
  return opened;
}

std::optional<SourceFailure> DescriptorSource::Read(std::string_view& piece) {
  // With 100000 bytes left, a full first read takes 65536 and the next asks for 34464. At 0 left,
  // the end is reported without reading the descriptor.
  const std::size_t wanted =
      static_cast<std::size_t>(std::min<std::uint64_t>(buffer_.size(), left_));
  for (;;) {
    const ssize_t got = wanted == 0 ? 0 : ::read(fd_, buffer_.data(), wanted);
    if (got < 0) {
      // A signal came before any data did, so the read is simply tried again.
      if (errno == EINTR) continue;
      return SourceFailure{FileErrorFromErrno(path_)};
    }
    left_ -= static_cast<std::uint64_t>(got);
    piece = std::string_view(buffer_.data(), static_cast<std::size_t>(got));
    return std::nullopt;
  }
}

}  // namespace files
