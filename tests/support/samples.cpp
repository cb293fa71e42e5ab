#include "support/samples.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace test_support {

std::string SamplePath(const std::string& name) {
  return std::string(AMINOMAP_SAMPLES_DIR) + "/" + name;
}

std::string ReadSample(const std::string& name) {
  const std::string path = SamplePath(name);
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("no sample " + path);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

}  // namespace test_support
