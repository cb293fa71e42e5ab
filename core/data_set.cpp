#include "core/data_set.h"

#include <algorithm>

namespace core {

std::string NameField(std::string_view line) {
  return std::string(line.substr(0, std::min(line.size(), kNameLength)));
}

bool IsAnonymousName(std::string_view name) { return name.find("emp") != std::string_view::npos; }

void SetShownCount(DataSet& data) {
  data.shownCount = std::min<std::int16_t>(data.count, kMaxProteins);
}

}  // namespace core
