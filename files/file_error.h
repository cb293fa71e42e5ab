#pragma once

#include <string>

namespace files {

// Why a file could not be read or written, for a message that names both.
struct FileError {
  std::string path;
  std::string reason;  // the system's text for the failure, e.g. strerror(errno)
};

// "Cannot read "PATH": REASON." and its siblings, the path shown as
// text::ShownName shows it; verb is "read" or "write".
std::string DescribeFileError(const FileError& error, const char* verb);

// The error for the last failed call, from errno.
FileError FileErrorFromErrno(const std::string& path);

}  // namespace files
