#pragma once

#include <string>

#include "files/descriptor.h"

namespace files {

// A new file in a folder that gets its name only once it is complete. It is
// made without a name (O_TMPFILE), so until then nothing in the folder shows
// it and a process that dies while writing leaves nothing behind. Where the
// file system cannot make a file without a name, or the file could not be
// named later (no /proc), it gets a short name of its own instead,
// ".part-PID-N" whatever the length of the final name, removed on every
// failure; only a process killed while writing leaves that one behind.
class PendingFile {
 public:
  // Creates the file in folder; on failure it is not open and errno says why.
  explicit PendingFile(const std::string& folder);
  // A file that was not published is removed.
  ~PendingFile();
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;

  explicit operator bool() const { return static_cast<bool>(descriptor_); }
  int descriptor() const { return descriptor_.get(); }

  // Closes the file and gives it the name target, a path in the folder,
  // replacing in one step whatever file had that name. The caller has flushed
  // the bytes to disk. False, with errno set, when that failed; the file is
  // gone then and target is as it was.
  bool Publish(const std::string& target);

 private:
  bool CreateNamed();
  // The next short name in the folder.
  std::string ShortName();

  std::string folder_;
  Descriptor descriptor_;
  std::string name_;  // the short name, while the file has one
};

}  // namespace files
