#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "files/descriptor.h"
#include "files/file_error.h"

namespace files {

class PendingFile;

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

// The same replacing write in pieces, for output too large to hold at once:
// Open makes the new file (or opens a device or FIFO in place), Append adds
// bytes, Commit flushes the new file and renames it over path. Until Commit
// what was at path stays as it was; a replacement that is given up (an
// Append failed, or it is destroyed without Commit) removes its new file.
class FileReplacement {
 public:
  static std::variant<FileReplacement, FileError> Open(const std::string& path);
  FileReplacement(FileReplacement&& other) noexcept;
  FileReplacement& operator=(FileReplacement&&) = delete;
  ~FileReplacement();

  std::optional<FileError> Append(std::string_view bytes);
  std::optional<FileError> Commit();

 private:
  FileReplacement();
  int descriptor() const;
  void GiveUp();

  std::string path_;                      // as given, for messages
  std::string target_;                    // where the chain of links ends: the file published over
  std::unique_ptr<PendingFile> pending_;  // the new file; none when writing in place
  Descriptor inPlace_;                    // a device or FIFO written in place
};

}  // namespace files
