#pragma once

#include <filesystem>
#include <string>

namespace test_support {

// The whole file's bytes. Throws std::runtime_error naming the file when it
// cannot be read, so that a file a test expected fails the test by its name
// rather than compare as empty.
std::string FileBytes(const std::filesystem::path& path);

}  // namespace test_support
