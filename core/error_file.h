#pragma once

#include <optional>
#include <string>

#include "core/error_history.h"
#include "files/file_error.h"

namespace core {

// A run's errors as the error file holds them: K on the first line (three
// characters wide), then the entries for iterations 1 to K with six decimals
// in ten characters, every line ending in CR LF. history holds at least K
// entries.
std::string EncodeErrorFile(const ErrorHistory& history, int K);

// Replaces the file at path with EncodeErrorFile; on failure the old file
// stays and whatever the run changed stands.
std::optional<files::FileError> WriteErrorFile(const std::string& path, const ErrorHistory& history,
                                               int K);

}  // namespace core
