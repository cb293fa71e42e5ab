#include "core/error_file.h"

#include <cerrno>
#include <cstdio>
#include <memory>

#include "core/numeric.h"

namespace core {

namespace {

bool WriteLine(std::FILE* file, const std::string& text) {
  const std::string line = text + "\r\n";
  return std::fwrite(line.data(), 1, line.size(), file) == line.size();
}

}  // namespace

std::optional<FileError> WriteErrorFile(const std::string& path, const ErrorHistory& history,
                                        int K) {
  errno = 0;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"),
                                                       &std::fclose);
  if (!file) return FileErrorFromErrno(path);
  if (!WriteLine(file.get(), FormatInt(K, 3))) return FileErrorFromErrno(path);
  for (int it = 0; it < K; ++it)
    if (!WriteLine(file.get(), FormatFixed(history[it], 10, 6))) return FileErrorFromErrno(path);
  if (std::fflush(file.get()) != 0) return FileErrorFromErrno(path);
  if (std::fclose(file.release()) != 0) return FileErrorFromErrno(path);
  return std::nullopt;
}

}  // namespace core
