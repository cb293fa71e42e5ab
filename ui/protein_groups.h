#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace ui {

// Groups that colour a figure of the map instead of the class table, by
// protein name (the name's bytes as the data set holds them), or a numeric
// scale by protein name. Neither: the class table colours it.
struct ProteinGroups {
  std::vector<std::string> names;      // in legend order
  std::map<std::string, int> groupOf;  // protein name -> index into names
  std::string noneName = "no group";   // the legend's name for the proteins in none

  // Values of a numeric column: each protein's place from low (0) to high (1).
  struct Scale {
    std::string name;
    double low = 0, high = 0;
    std::map<std::string, double> shadeOf;  // protein name -> 0..1
  };
  std::optional<Scale> scale;
};

}  // namespace ui
