#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "scale/compositions.h"
#include "scale/sammon_run.h"
#include "support/protein_families.h"

namespace scale_tests {

inline std::vector<scale::Composition> Compositions(std::size_t count, int families,
                                                    std::uint64_t seed) {
  std::vector<scale::Composition> compositions;
  for (const auto& protein : test_support::MadeUpProteins(count, families, seed))
    compositions.push_back(protein.fractions);
  return compositions;
}

inline bool SameBytes(const std::vector<double>& a, const std::vector<double>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

inline bool SameBytes(const scale::Layout& a, const scale::Layout& b) {
  return SameBytes(a.x, b.x) && SameBytes(a.y, b.y);
}

}  // namespace scale_tests
