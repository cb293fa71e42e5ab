#pragma once

#include <string>
#include <variant>

#include "core/file_error.h"

namespace core {

// The whole content of a file, or why it could not be read. Files of the
// program are small, and reading them whole first means a failed read never
// leaves a half-loaded set behind.
std::variant<std::string, FileError> ReadFileBytes(const std::string& path);

}  // namespace core
