#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace coilview_test {

// One coilview-batch session run in this process, with what it wrote.
struct BatchRun {
  int status = 0;
  std::string out;
  std::string err;
};

BatchRun RunWords(const std::vector<std::string>& words);

// The whole file's bytes; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);

}  // namespace coilview_test
