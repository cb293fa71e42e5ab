#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "files/file_error.h"
#include "platform/shell.h"

namespace platform {

// A "File Error" box naming the file and the reason; verb is "read" or "write".
void ReportFileError(Shell& shell, const files::FileError& error, const char* verb);

// The whole file as files::ReadFileBytes reads it (at most maxBytes), or
// nothing once the reason it could not be read has been reported.
std::optional<std::string> ReadFileOrReport(Shell& shell, const std::string& path,
                                            std::size_t maxBytes);

// The same for files::ReadDecompressedBytes: standard input for "-", gzip data
// expanded.
std::optional<std::string> ReadDecompressedOrReport(Shell& shell, const std::string& path,
                                                    std::size_t maxBytes);

}  // namespace platform
