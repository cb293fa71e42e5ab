#pragma once

#include <string>

namespace test_support {

// The path of a file of the project's samples/ folder.
std::string SamplePath(const std::string& name);

// The bytes of a file of the project's samples/ folder. Tests copy what they
// write beside into a scratch folder: nothing may be written into the sources.
std::string ReadSample(const std::string& name);

}  // namespace test_support
