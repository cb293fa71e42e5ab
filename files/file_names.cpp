#include "files/file_names.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace files {

std::string DerivedTextName(const std::string& path) {
  return path.substr(0, path.size() - std::min<std::size_t>(path.size(), 3)) + "txt";
}

std::string_view WithoutGzipSuffix(std::string_view path) {
  if (path.size() < 3) return path;
  const std::string_view end = path.substr(path.size() - 3);
  const bool gzip =
      end[0] == '.' && (end[1] == 'g' || end[1] == 'G') && (end[2] == 'z' || end[2] == 'Z');
  return gzip ? path.substr(0, path.size() - 3) : path;
}

bool IsSameFile(const std::string& first, const std::string& second) {
  std::error_code error;
  if (std::filesystem::exists(first, error) && std::filesystem::exists(second, error)) {
    const bool same = std::filesystem::equivalent(first, second, error);
    if (!error) return same;
  }
  return first == second;
}

}  // namespace files
