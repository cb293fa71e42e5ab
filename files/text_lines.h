#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace files {

// The bytes after a leading UTF-8 byte-order mark, which editors on other
// systems put at the start of a text file; all the bytes when there is none.
// For the text formats that are not bound to a byte layout of their own.
std::string_view WithoutByteOrderMark(std::string_view bytes);

// Reads a text file's bytes line by line. A line ends at CR, CR LF or a lone
// LF; a byte 26 ends the file as if it were its physical end. Lines are never
// cut.
class LineReader {
 public:
  explicit LineReader(std::string_view bytes);

  // True when nothing is left to read.
  bool AtEnd() const { return position_ >= end_; }
  // The next line without its end; an empty text at the end.
  std::string ReadLine();

 private:
  std::string_view bytes_;
  std::size_t position_ = 0;
  std::size_t end_ = 0;
};

}  // namespace files
