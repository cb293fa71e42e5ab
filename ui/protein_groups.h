#pragma once

#include <map>
#include <string>
#include <vector>

namespace ui {

// Groups that colour a figure of the map instead of the class table, by
// protein name (the name's bytes as the data set holds them). Empty: the
// class table colours it.
struct ProteinGroups {
  std::vector<std::string> names;      // in the order they first appear
  std::map<std::string, int> groupOf;  // protein name -> index into names
};

}  // namespace ui
