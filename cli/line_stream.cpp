/*
 * Hands out a file, a byte range of one or standard input as lines, holding one piece at a time.
 * The unread bytes lie between position_ and size_; Fill overwrites them, so it may be called only
 * once position_ has reached size_. After ended_ is set no more is read, though bytes already in
 * the buffer are still given out.
 */
#include "cli/line_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "cli/input_error.h"

namespace cli {

namespace {

constexpr std::size_t kPiece = std::size_t{1} << 16;

}  // namespace

LineStream::LineStream(const std::string& path, bool passOverByteOrderMark)
    : path_(path), buffer_(kPiece) {
  if (path == "-") {
    // owned_ stays false, so the destructor leaves standard input open.
    fd_ = 0;
    if (passOverByteOrderMark) PassOverByteOrderMark();
    return;
  }
  Open();
  if (passOverByteOrderMark) PassOverByteOrderMark();
}

// The range excludes its end, and one that ends before it begins counts as empty instead of
// wrapping around. Line numbers continue from linesBefore: with 10, the first line is 11.
LineStream::LineStream(const std::string& path, bool passOverByteOrderMark, const ByteRange& range)
    : path_(path),
      buffer_(kPiece),
      lineNumber_(range.linesBefore),
      ranged_(true),
      left_(range.end > range.begin ? range.end - range.begin : 0) {
  Open();
  if (::lseek(fd_, static_cast<off_t>(range.begin), SEEK_SET) < 0) {
    // Saved because close may change errno. The descriptor is closed here since a throwing
    // constructor runs no destructor.
    const int error = errno;
    ::close(fd_);
    fd_ = -1;
    throw InputError(path, 0, std::string("cannot read: ") + std::strerror(error));
  }
  if (passOverByteOrderMark) PassOverByteOrderMark();
}

void LineStream::Open() {
  fd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) throw InputError(path_, 0, std::string("cannot read: ") + std::strerror(errno));
  owned_ = true;
  struct stat status {};
  // Opening a directory for reading can succeed, so it is refused here before the first read.
  if (::fstat(fd_, &status) == 0 && S_ISDIR(status.st_mode)) {
    ::close(fd_);
    fd_ = -1;
    throw InputError(path_, 0, std::string("cannot read: ") + std::strerror(EISDIR));
  }
}

// The mark's three bytes may come in more than one read from a pipe.
void LineStream::PassOverByteOrderMark() {
  constexpr std::string_view kMark = "\xEF\xBB\xBF";
  std::string start;
  while (start.size() < kMark.size() && (position_ < size_ || Fill())) {
    start += buffer_[position_++];
    if (kMark.substr(0, start.size()) != start) break;
  }
  if (start == kMark) return;
  // Not a mark: what was taken goes back in front of the rest of the piece.
  std::string rest(buffer_.data() + position_, size_ - position_);
  const std::string all = start + rest;
  // After a first read of only the byte EF and then a full piece starting with "a", 65537 bytes go
  // back, one more than the buffer holds.
  if (all.size() > buffer_.size()) buffer_.resize(all.size());
  std::copy(all.begin(), all.end(), buffer_.begin());
  position_ = 0;
  size_ = all.size();
}

LineStream::~LineStream() {
  if (owned_ && fd_ >= 0) ::close(fd_);
}

bool LineStream::Fill() {
  if (ended_) return false;
  for (;;) {
    const std::size_t wanted =
        ranged_ ? std::min<std::uint64_t>(buffer_.size(), left_) : buffer_.size();
    const ssize_t got = wanted == 0 ? 0 : ::read(fd_, buffer_.data(), wanted);
    if (got < 0) {
      if (errno == EINTR) continue;
      throw InputError(path_, lineNumber_ + 1, std::string("cannot read: ") + std::strerror(errno));
    }
    position_ = 0;
    size_ = static_cast<std::size_t>(got);
    // Counts the bytes as read, before a byte 26 shortens the piece.
    if (ranged_) left_ -= size_;
    const void* mark = std::memchr(buffer_.data(), '\x1a', size_);
    if (mark != nullptr) {
      size_ = static_cast<std::size_t>(static_cast<const char*>(mark) - buffer_.data());
      ended_ = true;  // nothing after the mark is read
    }
    if (got == 0) ended_ = true;
    // A byte 26 at the very start of a piece leaves nothing, which reports the end at once.
    return size_ > 0;
  }
}

// May read the next piece, and so wait on a pipe or terminal.
bool LineStream::AtEnd() { return position_ >= size_ && !Fill(); }

bool LineStream::Next(std::string& line) {
  if (AtEnd()) return false;
  line.clear();
  ++lineNumber_;
  for (;;) {
    const char* begin = buffer_.data() + position_;
    const char* end = buffer_.data() + size_;
    const char* stop = begin;
    while (stop < end && *stop != '\r' && *stop != '\n') ++stop;
    line.append(begin, stop);
    position_ += static_cast<std::size_t>(stop - begin);
    if (stop < end) {
      // The CR is tested before Fill overwrites it; a following byte other than LF stays for the
      // next line.
      ++position_;
      // A CR LF pair may straddle two pieces.
      if (*stop == '\r' && (position_ < size_ || Fill()) && buffer_[position_] == '\n') ++position_;
      return true;
    }
    // A last line without an end still counts: "a\nb" gives two lines, "a\n" only one.
    if (!Fill()) return true;
  }
}

}  // namespace cli
