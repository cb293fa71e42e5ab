#include "files/file_error.h"
#include "text/shown_text.h"

#include <cerrno>
#include <cstring>

namespace files {

std::string DescribeFileError(const FileError& error, const char* verb) {
  return std::string("Cannot ") + verb + " \"" + text::ShownName(error.path) +
         "\": " + error.reason + ".";
}

FileError FileErrorFromErrno(const std::string& path) {
  const int code = errno;
  return FileError{path, code != 0 ? std::strerror(code) : "unknown error"};
}

}  // namespace files
