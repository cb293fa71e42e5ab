#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "files/file_error.h"

namespace files {

// The largest text file any reader takes in: far beyond any real sequence,
// composition or results file, small enough to hold in memory.
inline constexpr std::size_t kMaxTextFileBytes = std::size_t{256} << 20;

// The whole content of a regular file of at most maxBytes bytes, or why it
// could not be read: what is not a regular file (a folder, a FIFO, a device)
// is refused at once without waiting for data, as is a file larger than
// maxBytes. Reading whole first means a failed read never leaves a
// half-loaded set behind.
std::variant<std::string, FileError> ReadFileBytes(const std::string& path, std::size_t maxBytes);

// Replaces the file at path with bytes: they go to a new file in the same
// folder (see PendingFile), which is flushed to disk and then renamed over
// path, so on any failure what was at path stays as it was and nothing else
// is left. A symbolic link is followed to the file its chain ends at, which
// is made if it does not exist; the links stay, and a loop is refused. The
// replaced file keeps its permissions, and its owner and group where the
// process may give them; being a new file, it no longer shares its bytes
// with the other hard links of the old one. A path that names a device or a
// FIFO is written in place (there is nothing to replace). A file the user may
// not write is not replaced; a folder the user may not write is named in the
// refusal.
std::optional<FileError> ReplaceFile(const std::string& path, std::string_view bytes);

}  // namespace files
