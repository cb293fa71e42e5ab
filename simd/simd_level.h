#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace simd {

// The vector units the kernels are built for, narrowest first: portable (SSE2,
// which every x86-64 processor has), AVX2 with FMA, and AVX-512F on top of
// those. core and scale each choose their kernels by the level in use.
enum class Level { Portable, Avx2, Avx512 };

// The widest level the processor runs.
Level WidestLevel();

// Every level the processor runs, narrowest first: what tests walk.
std::vector<Level> LevelsOfProcessor();

// The widest level the processor runs, but no wider than the limit: the one
// set last by LimitLevel or, until one is set, by the environment variable
// AMINOMAP_SIMD (portable, avx2 or avx512; any other value limits nothing),
// read when the level is first asked for.
Level LevelInUse();

// Sets the limit and gives the one before.
Level LimitLevel(Level widest);

// A limit for the life of a scope, for tests and benchmarks; the one before
// comes back at its end.
class ScopedLevel {
 public:
  explicit ScopedLevel(Level widest) : before_(LimitLevel(widest)) {}
  ~ScopedLevel() { LimitLevel(before_); }
  ScopedLevel(const ScopedLevel&) = delete;
  ScopedLevel& operator=(const ScopedLevel&) = delete;

 private:
  Level before_;
};

// The one of three kernel sets that a level runs: the dispatch of core and
// scale alike.
template <typename Kernels>
const Kernels& KernelsFor(Level level, const Kernels& portable, const Kernels& avx2,
                          const Kernels& avx512) {
  switch (level) {
    case Level::Avx512:
      return avx512;
    case Level::Avx2:
      return avx2;
    case Level::Portable:
      break;
  }
  return portable;
}

// "portable", "avx2", "avx512": the values of AMINOMAP_SIMD.
std::string_view NameOf(Level level);
std::optional<Level> LevelNamed(std::string_view name);

}  // namespace simd
