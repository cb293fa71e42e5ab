#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace test_support {

// A made-up protein: its family, its residue count and the fractions of the
// twenty codes ACDEFGHIKLMNPQRSTVWY.
struct MadeUpProtein {
  int family;
  int length;
  std::array<double, 20> fractions;
};

// Realistic compositions without any download: `families` profiles, each the
// average composition of known proteins tilted at random, and per protein a
// profile of its family tilted a little more, from which 80 to 800 residues
// are drawn one by one. Proteins go round the families in turn. The same
// arguments give the same proteins on every machine (std::mt19937_64 with
// fixed conversions).
std::vector<MadeUpProtein> MadeUpProteins(std::size_t count, int families, std::uint64_t seed);

}  // namespace test_support
