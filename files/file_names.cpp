#include "files/file_names.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace files {

std::string DerivedTextName(const std::string& path) {
  return path.substr(0, path.size() - std::min<std::size_t>(path.size(), 3)) + "txt";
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
