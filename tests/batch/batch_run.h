#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace batch_test {

struct BatchRun {
  int status = 0;
  std::string out;
  std::string err;
};

// A fresh folder, made the current directory for the test's lifetime, so
// that error.txt and other outputs land there.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Writes bytes to a file in the folder and gives its path.
  std::string Write(const std::string& name, const std::string& bytes) const;
  std::string Read(const std::string& name) const;

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

BatchRun RunWords(const std::vector<std::string>& words);

}  // namespace batch_test
