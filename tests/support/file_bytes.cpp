#include "support/file_bytes.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace test_support {

std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  // A folder opens, and reads as empty.
  if (!file || std::filesystem::is_directory(path))
    throw std::runtime_error("cannot read " + path.string());
  std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  if (file.bad()) throw std::runtime_error("cannot read " + path.string());
  return bytes;
}

}  // namespace test_support
