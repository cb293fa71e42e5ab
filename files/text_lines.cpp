#include "files/text_lines.h"

namespace files {

std::string_view WithoutByteOrderMark(std::string_view bytes) {
  constexpr std::string_view kMark = "\xEF\xBB\xBF";
  return bytes.substr(0, kMark.size()) == kMark ? bytes.substr(kMark.size()) : bytes;
}

LineReader::LineReader(std::string_view bytes) : bytes_(bytes) {
  const std::size_t mark = bytes.find('\x1a');
  end_ = mark == std::string_view::npos ? bytes.size() : mark;
}

std::string LineReader::ReadLine() {
  std::size_t stop = position_;
  while (stop < end_ && bytes_[stop] != '\r' && bytes_[stop] != '\n') ++stop;
  std::string line(bytes_.substr(position_, stop - position_));
  position_ = stop;
  if (position_ < end_) {  // at the line end: CR, CR LF or LF
    const bool carriageReturn = bytes_[position_] == '\r';
    ++position_;
    if (carriageReturn && position_ < end_ && bytes_[position_] == '\n') ++position_;
  }
  return line;
}

}  // namespace files
