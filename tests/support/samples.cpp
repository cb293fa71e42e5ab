#include "support/samples.h"

#include "support/file_bytes.h"

namespace test_support {

std::string SamplePath(const std::string& name) {
  return std::string(AMINOMAP_SAMPLES_DIR) + "/" + name;
}

std::string ReadSample(const std::string& name) { return FileBytes(SamplePath(name)); }

}  // namespace test_support
