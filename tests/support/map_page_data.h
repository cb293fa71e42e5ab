#pragma once

#include <string>

namespace test_support {

// The text of an interactive map page's data element; empty when it has none.
std::string MapPageData(const std::string& page);

}  // namespace test_support
