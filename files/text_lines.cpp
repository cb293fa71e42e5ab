#include "files/text_lines.h"

#include <memory>

namespace files {

std::string_view WithoutByteOrderMark(std::string_view bytes) {
  constexpr std::string_view kMark = "\xEF\xBB\xBF";
  return bytes.substr(0, kMark.size()) == kMark ? bytes.substr(kMark.size()) : bytes;
}

LineReader::LineReader(std::string_view bytes) : lines_(std::make_unique<MemorySource>(bytes)) {}

std::string LineReader::ReadLine() {
  std::string line;
  lines_.Next(line);
  return line;
}

}  // namespace files
