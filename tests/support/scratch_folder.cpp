#include "support/scratch_folder.h"

#include <fstream>
#include <random>

#include "support/file_bytes.h"

namespace test_support {

ScratchFolder::ScratchFolder() : previous_(std::filesystem::current_path()) {
  std::random_device random;
  do {
    path_ = std::filesystem::temp_directory_path() /
            ("aminomap-test-" + std::to_string(random()) + std::to_string(random()));
  } while (!std::filesystem::create_directory(path_));
  std::filesystem::current_path(path_);
}

ScratchFolder::~ScratchFolder() {
  std::filesystem::current_path(previous_);
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string ScratchFolder::Write(const std::string& name, const std::string& bytes) const {
  const std::filesystem::path file = path_ / name;
  std::ofstream(file, std::ios::binary) << bytes;
  return file.string();
}

std::string ScratchFolder::Read(const std::string& name) const { return FileBytes(path_ / name); }

}  // namespace test_support
