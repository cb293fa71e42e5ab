#include "support/map_page_data.h"

namespace test_support {

std::string MapPageData(const std::string& page) {
  const std::string open = "<script type=\"application/json\" id=\"map-data\">";
  const std::size_t start = page.find(open);
  if (start == std::string::npos) return "";
  const std::size_t from = start + open.size();
  return page.substr(from, page.find("</script>", from) - from);
}

}  // namespace test_support
