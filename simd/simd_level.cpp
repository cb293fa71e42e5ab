#include "simd/simd_level.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>

namespace simd {

namespace {

Level WidestOfProcessor() {
  __builtin_cpu_init();
  if (!__builtin_cpu_supports("avx2") || !__builtin_cpu_supports("fma")) return Level::Portable;
  return __builtin_cpu_supports("avx512f") ? Level::Avx512 : Level::Avx2;
}

Level LimitOfEnvironment() {
  const char* setting = std::getenv("AMINOMAP_SIMD");
  if (setting == nullptr) return Level::Avx512;
  return LevelNamed(setting).value_or(Level::Avx512);
}

struct Choice {
  Level widest = WidestOfProcessor();
  std::atomic<Level> limit{LimitOfEnvironment()};
};

Choice& TheChoice() {
  static Choice choice;
  return choice;
}

}  // namespace

Level WidestLevel() { return TheChoice().widest; }

std::vector<Level> LevelsOfProcessor() {
  std::vector<Level> levels;
  for (const Level level : {Level::Portable, Level::Avx2, Level::Avx512})
    if (level <= WidestLevel()) levels.push_back(level);
  return levels;
}

Level LevelInUse() {
  const Choice& choice = TheChoice();
  return std::min(choice.widest, choice.limit.load(std::memory_order_relaxed));
}

Level LimitLevel(Level widest) { return TheChoice().limit.exchange(widest); }

std::string_view NameOf(Level level) {
  switch (level) {
    case Level::Avx512:
      return "avx512";
    case Level::Avx2:
      return "avx2";
    case Level::Portable:
      break;
  }
  return "portable";
}

std::optional<Level> LevelNamed(std::string_view name) {
  for (const Level level : {Level::Portable, Level::Avx2, Level::Avx512})
    if (NameOf(level) == name) return level;
  return std::nullopt;
}

}  // namespace simd
