#include "core/file_error.h"

#include <cerrno>
#include <cstring>

namespace core {

std::string DescribeFileError(const FileError& error, const char* verb) {
  return std::string("Cannot ") + verb + " \"" + error.path + "\": " + error.reason + ".";
}

FileError FileErrorFromErrno(const std::string& path) {
  const int code = errno;
  return FileError{path, code != 0 ? std::strerror(code) : "unknown error"};
}

}  // namespace core
