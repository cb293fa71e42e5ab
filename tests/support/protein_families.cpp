#include "support/protein_families.h"

#include <cmath>
#include <random>

namespace test_support {

namespace {

// Average fractions (per cent) of the codes in known proteins.
constexpr std::array<double, 20> kBackground{8.25, 1.37, 5.45, 6.75, 3.86, 7.07, 2.27,
                                             5.96, 5.84, 9.66, 2.42, 4.06, 4.70, 3.93,
                                             5.53, 6.56, 5.34, 6.87, 1.08, 2.92};

class Draws {
 public:
  explicit Draws(std::uint64_t seed) : generator_(seed) {}
  double Unit() { return (static_cast<double>(generator_() >> 11) + 0.5) * 0x1p-53; }
  double Normal() {
    const double u = Unit(), v = Unit();
    return std::sqrt(-2 * std::log(u)) * std::cos(6.283185307179586 * v);
  }

 private:
  std::mt19937_64 generator_;
};

std::array<double, 20> Tilted(const std::array<double, 20>& profile, double spread, Draws& draws) {
  std::array<double, 20> tilted{};
  double sum = 0;
  for (int k = 0; k < 20; ++k) sum += tilted[k] = profile[k] * std::exp(spread * draws.Normal());
  for (double& v : tilted) v /= sum;
  return tilted;
}

}  // namespace

std::vector<MadeUpProtein> MadeUpProteins(std::size_t count, int families, std::uint64_t seed) {
  Draws draws(seed);
  std::vector<std::array<double, 20>> profiles;
  for (int f = 0; f < families; ++f) profiles.push_back(Tilted(kBackground, 0.35, draws));
  std::vector<MadeUpProtein> proteins;
  for (std::size_t p = 0; p < count; ++p) {
    MadeUpProtein protein{static_cast<int>(p % families), 0, {}};
    const std::array<double, 20> own = Tilted(profiles[protein.family], 0.12, draws);
    protein.length = 80 + static_cast<int>(draws.Unit() * 721);
    std::array<int, 20> counts{};
    for (int r = 0; r < protein.length; ++r) {
      double u = draws.Unit();
      int k = 0;
      while (k < 19 && u >= own[k]) u -= own[k++];
      ++counts[k];
    }
    for (int k = 0; k < 20; ++k)
      protein.fractions[k] = static_cast<double>(counts[k]) / protein.length;
    proteins.push_back(protein);
  }
  return proteins;
}

}  // namespace test_support
