#pragma once

#include <string>
#include <string_view>

namespace test_support {

// bytes as one gzip member, as the gzip tool writes them.
std::string GzipBytes(std::string_view bytes);

}  // namespace test_support
