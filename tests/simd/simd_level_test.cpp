/*
 * Checks how the SIMD level is found from the processor, limited by nested scopes or the setter,
 * and read from a name. Limits are process state that outlasts a call, so the tests put back what
 * they change.
 */
#include "simd/simd_level.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using simd::Level;

TEST(SimdLevelTest, TheProcessorsLevelsRunFromPortableToTheWidest) {
  const bool wide = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
  const Level widest = !wide                               ? Level::Portable
                       : __builtin_cpu_supports("avx512f") ? Level::Avx512
                                                           : Level::Avx2;
  EXPECT_EQ(simd::WidestLevel(), widest);
  const std::vector<Level> levels = simd::LevelsOfProcessor();
  // A level's number is its index in the list, so a widest level numbered 2 means three levels.
  ASSERT_EQ(levels.size(), static_cast<std::size_t>(widest) + 1);
  for (std::size_t k = 0; k < levels.size(); ++k) EXPECT_EQ(levels[k], static_cast<Level>(k));
}

TEST(SimdLevelTest, TheLevelInUseIsTheWidestWithinTheLimitUntilTheScopeEnds) {
  const Level outside = simd::LevelInUse();
  for (const Level limit : {Level::Portable, Level::Avx2, Level::Avx512}) {
    SCOPED_TRACE(std::string(simd::NameOf(limit)));
    {
      const simd::ScopedLevel scoped(limit);
      // A limit only lowers the level: on a processor whose widest is Avx2, a limit of Avx512
      // still gives Avx2.
      EXPECT_EQ(simd::LevelInUse(), std::min(limit, simd::WidestLevel()));
      {
        const simd::ScopedLevel inner(Level::Portable);
        EXPECT_EQ(simd::LevelInUse(), Level::Portable);
      }
      // The inner scope's end brings back the outer limit rather than lifting it.
      EXPECT_EQ(simd::LevelInUse(), std::min(limit, simd::WidestLevel()));
    }
    EXPECT_EQ(simd::LevelInUse(), outside);
  }
  // The setter gives the limit it replaces.
  const Level before = simd::LimitLevel(Level::Portable);
  // This call both checks the returned limit and restores the one saved in before.
  EXPECT_EQ(simd::LimitLevel(before), Level::Portable);
  EXPECT_EQ(simd::LevelInUse(), outside);
}

TEST(SimdLevelTest, TheEnvironmentsNamesAreTheLevels) {
  for (const Level level : {Level::Portable, Level::Avx2, Level::Avx512})
    EXPECT_EQ(simd::LevelNamed(simd::NameOf(level)), level);
  EXPECT_EQ(simd::NameOf(Level::Portable), "portable");
  EXPECT_EQ(simd::NameOf(Level::Avx2), "avx2");
  EXPECT_EQ(simd::NameOf(Level::Avx512), "avx512");
  // Names match whole and case by case: a capital, a trailing space or a mere prefix gives no
  // level.
  for (const char* other : {"", "sse2", "AVX2", "avx2 ", "1", "avx"})
    EXPECT_EQ(simd::LevelNamed(other), std::nullopt) << other;
}

}  // namespace
