#include "core/file_bytes.h"

#include <cerrno>
#include <cstdio>
#include <memory>

namespace core {

std::variant<std::string, FileError> ReadFileBytes(const std::string& path) {
  errno = 0;
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                             &std::fclose);
  if (!file) return FileErrorFromErrno(path);
  std::string bytes;
  char buffer[1 << 16];
  for (;;) {
    const std::size_t got = std::fread(buffer, 1, sizeof buffer, file.get());
    bytes.append(buffer, got);
    if (got < sizeof buffer) break;
  }
  if (std::ferror(file.get())) return FileErrorFromErrno(path);
  return bytes;
}

}  // namespace core
