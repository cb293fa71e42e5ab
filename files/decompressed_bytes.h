#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

#include "files/byte_source.h"
#include "files/file_error.h"

namespace files {

// The content of a file as ReadFileBytes reads it, or of standard input for
// kStandardInputName (see byte_source.h), expanded when it is gzip data (known by its first
// bytes, not by its name). What it expands to is held to maxBytes as well:
// the read stops once that is passed. Damaged gzip data (cut short, failing
// its check, followed by other bytes) is refused; nothing of it is given.
std::variant<std::string, FileError> ReadDecompressedBytes(const std::string& path,
                                                           std::size_t maxBytes);

}  // namespace files
