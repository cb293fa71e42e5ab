#include "proteome/line_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "files/gzip_expander.h"
#include "proteome/input_error.h"

namespace proteome {

namespace {

constexpr std::size_t kPiece = std::size_t{1} << 16;
// Compressed data is fed in smaller pieces: a piece may expand a thousandfold.
constexpr std::size_t kCompressedPiece = std::size_t{1} << 12;
constexpr std::size_t kUnlimited = static_cast<std::size_t>(-1);

}  // namespace

LineStream::LineStream(const std::string& path, bool passOverByteOrderMark)
    : path_(path), buffer_(kPiece) {
  if (path == "-") {
    fd_ = 0;
    if (passOverByteOrderMark) PassOverByteOrderMark();
    return;
  }
  Open();
  if (passOverByteOrderMark) PassOverByteOrderMark();
}

LineStream::LineStream(const std::string& path, bool passOverByteOrderMark, const ByteRange& range)
    : path_(path),
      buffer_(kPiece),
      lineNumber_(range.linesBefore),
      ranged_(true),
      left_(range.end > range.begin ? range.end - range.begin : 0) {
  Open();
  if (::lseek(fd_, static_cast<off_t>(range.begin), SEEK_SET) < 0) {
    const int error = errno;
    ::close(fd_);
    fd_ = -1;
    throw InputError::Unreadable(path, 0, std::strerror(error));
  }
  if (passOverByteOrderMark) PassOverByteOrderMark();
}

void LineStream::Open() {
  fd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) throw InputError::Unreadable(path_, 0, std::strerror(errno));
  owned_ = true;
  struct stat status {};
  if (::fstat(fd_, &status) == 0 && S_ISDIR(status.st_mode)) {
    ::close(fd_);
    fd_ = -1;
    throw InputError::Unreadable(path_, 0, std::strerror(EISDIR));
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
  if (all.size() > buffer_.size()) buffer_.resize(all.size());
  std::copy(all.begin(), all.end(), buffer_.begin());
  position_ = 0;
  size_ = all.size();
}

LineStream::~LineStream() {
  if (owned_ && fd_ >= 0) ::close(fd_);
}

bool LineStream::ReadRaw() {
  raw_.resize(expander_ ? kCompressedPiece : kPiece);
  for (;;) {
    const std::size_t wanted =
        ranged_ ? static_cast<std::size_t>(std::min<std::uint64_t>(raw_.size(), left_))
                : raw_.size();
    const ssize_t got = wanted == 0 ? 0 : ::read(fd_, raw_.data(), wanted);
    if (got < 0) {
      if (errno == EINTR) continue;
      throw InputError::Unreadable(path_, lineNumber_ + 1, std::strerror(errno));
    }
    raw_.resize(static_cast<std::size_t>(got));
    if (ranged_) left_ -= raw_.size();
    return got > 0;
  }
}

bool LineStream::Fill() {
  while (!ended_) {
    bool more = ReadRaw();
    if (!started_) {
      // Both magic bytes may not come in one read from a pipe.
      started_ = true;
      bool reading = more;
      while (reading && raw_.size() < 2) {
        const std::string first = raw_;
        reading = ReadRaw();
        raw_.insert(0, first);
      }
      more = !raw_.empty();
      // A part of a file starts inside it: only a whole file can be gzip data.
      if (!ranged_ && files::IsGzipData(raw_))
        expander_ = std::make_unique<files::GzipExpander>(kUnlimited);
    }
    std::string_view piece = raw_;
    if (expander_) {
      expanded_.clear();
      const std::optional<std::string> damage =
          more ? expander_->Feed(raw_, expanded_) : expander_->Finish();
      if (damage) throw InputError::Unreadable(path_, 0, *damage);
      piece = expanded_;
    }
    if (!more) {
      ended_ = true;
      return false;
    }
    if (piece.empty()) continue;
    const std::size_t mark = piece.find('\x1a');
    if (mark != std::string_view::npos) {
      piece = piece.substr(0, mark);
      ended_ = true;  // nothing after the mark is read
    }
    if (piece.size() > buffer_.size()) buffer_.resize(piece.size());
    std::copy(piece.begin(), piece.end(), buffer_.begin());
    position_ = 0;
    size_ = piece.size();
    if (size_ > 0) return true;
  }
  return false;
}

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
      ++position_;
      // A CR LF pair may straddle two pieces.
      if (*stop == '\r' && (position_ < size_ || Fill()) && buffer_[position_] == '\n') ++position_;
      return true;
    }
    if (!Fill()) return true;
  }
}

}  // namespace proteome
