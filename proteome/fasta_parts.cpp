#include "proteome/fasta_parts.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "core/fasta_file.h"
#include "proteome/input_error.h"

namespace proteome {

namespace {

// Closes the file however the scan ends.
struct OpenFile {
  int fd;
  ~OpenFile() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

bool IsFastaInput(const std::string& path) { return path == "-" || core::IsFastaFileName(path); }

std::vector<ByteRange> FastaParts(const std::string& path, std::uint64_t partSize) {
  // Opening through the reader gives its messages for a missing file or a
  // folder.
  { LineStream check(path, false); }
  const OpenFile file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
  if (file.fd < 0) throw InputError::Unreadable(path, 0, std::strerror(errno));
  partSize = std::max<std::uint64_t>(partSize, 1);

  std::vector<ByteRange> parts{ByteRange{}};
  std::vector<char> piece(std::size_t{1} << 20);
  std::uint64_t offset = 0;  // of piece[0]
  std::size_t lines = 0;     // lines ended before the byte looked at
  bool lineStart = true;
  bool afterReturn = false;  // the byte before was a CR
  bool header = false;       // any line starting with ">"
  bool ended = false;
  bool first = true;
  while (!ended) {
    const ssize_t got = ::read(file.fd, piece.data(), piece.size());
    if (got < 0) {
      if (errno == EINTR) continue;
      throw InputError::Unreadable(path, lines + 1, std::strerror(errno));
    }
    if (got == 0) break;
    std::size_t from = 0;
    // A byte-order mark before the first line is passed over, as the reader does.
    if (first && got >= 3 && std::memcmp(piece.data(), "\xEF\xBB\xBF", 3) == 0) from = 3;
    first = false;
    for (std::size_t k = from; k < static_cast<std::size_t>(got); ++k) {
      const char c = piece[k];
      if (c == '\x1a') {
        ended = true;
        offset += k;
        break;
      }
      if (c == '\n') {
        if (!afterReturn) ++lines;
        afterReturn = false;
        lineStart = true;
        continue;
      }
      afterReturn = c == '\r';
      if (afterReturn) {
        ++lines;
        lineStart = true;
        continue;
      }
      if (lineStart && c == '>') {
        header = true;
        const std::uint64_t at = offset + k;
        if (at > 0 && at >= parts.size() * partSize) {
          parts.back().end = at;
          parts.push_back(ByteRange{at, 0, lines});
        }
      }
      lineStart = false;
    }
    if (!ended) offset += static_cast<std::uint64_t>(got);
  }
  if (!header) {
    const std::size_t counted = lines + (lineStart ? 0 : 1);
    throw InputError(path, counted, "no sequence entry found in the file");
  }
  parts.back().end = offset;
  return parts;
}

}  // namespace proteome
