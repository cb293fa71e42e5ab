#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "files/line_stream.h"

namespace files {

// The bytes after a leading UTF-8 byte-order mark, which editors on other
// systems put at the start of a text file; all the bytes when there is none.
// For the text formats that are not bound to a byte layout of their own.
std::string_view WithoutByteOrderMark(std::string_view bytes);

// Reads a text file's bytes in memory line by line, by LineStream's rules.
class LineReader {
 public:
  explicit LineReader(std::string_view bytes);

  // True when nothing is left to read.
  bool AtEnd() { return lines_.AtEnd(); }
  // The next line without its end; an empty text at the end.
  std::string ReadLine();
  // The end the line ReadLine gave last had, as LineStream::lineEnd.
  std::string_view lineEnd() const { return lines_.lineEnd(); }

 private:
  LineStream lines_;
};

}  // namespace files
