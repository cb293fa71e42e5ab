#include "core/error_file.h"

#include "core/numeric.h"
#include "files/file_bytes.h"

namespace core {

std::string EncodeErrorFile(const ErrorHistory& history, int K) {
  std::string bytes = FormatInt(K, 3) + "\r\n";
  for (int it = 0; it < K; ++it) bytes += FormatFixed(history[it], 10, 6) + "\r\n";
  return bytes;
}

std::optional<files::FileError> WriteErrorFile(const std::string& path, const ErrorHistory& history,
                                               int K) {
  return files::ReplaceFile(path, EncodeErrorFile(history, K));
}

}  // namespace core
