#pragma once

#include <string>
#include <string_view>

namespace test_support {

// bytes as one zstd frame, one xz stream, one bzip2 stream, as the tools
// write them (xz -0 and bzip2 -1: their encoders are quick to set up).
std::string ZstdBytes(std::string_view bytes);
std::string XzBytes(std::string_view bytes);
std::string Bzip2Bytes(std::string_view bytes);

}  // namespace test_support
