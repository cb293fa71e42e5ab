// The engine against the plain reference: every stored bit must agree.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "core/data_set.h"
#include "core/distances.h"
#include "core/kernels/term_rows.h"
#include "core/mapping_engine.h"
#include "core/mapping_probes.h"
#include "core/results_file.h"
#include "core/sequence_entries.h"
#include "core/sequence_file.h"
#include "core/sequence_placing.h"
#include "reference/random_data_set.h"
#include "reference/reference_mapping.h"
#include "simd/simd_level.h"

namespace {

using core::Extended;
using core::Real6;

std::uint64_t Bits(Real6 r) { return std::bit_cast<std::uint64_t>(r.value()); }

class NoObserver : public core::RunObserver {
 public:
  void OnIteration(std::int16_t) override {}
};

void ExpectSameLayout(const core::DataSet& engine, const core::DataSet& reference) {
  for (int slot = 0; slot < core::kSlotCount; ++slot) {
    EXPECT_EQ(Bits(engine.slots[slot].x), Bits(reference.slots[slot].x)) << "x of slot " << slot;
    EXPECT_EQ(Bits(engine.slots[slot].y), Bits(reference.slots[slot].y)) << "y of slot " << slot;
  }
}

void ExpectSameState(const core::MappingState& engine, const core::MappingState& reference) {
  EXPECT_EQ(engine.iterationCount, reference.iterationCount);
  EXPECT_EQ(Bits(engine.error), Bits(reference.error));
  EXPECT_EQ(Bits(engine.previousError), Bits(reference.previousError));
  EXPECT_EQ(Bits(engine.normalisingSum), Bits(reference.normalisingSum));
}

void ExpectSameHistory(const core::ErrorHistory& engine, const core::ErrorHistory& reference) {
  ASSERT_EQ(engine.size(), reference.size());
  for (std::size_t it = 0; it < engine.size(); ++it)
    EXPECT_EQ(Bits(engine[it]), Bits(reference[it])) << "entry " << it + 1;
}

struct RunCase {
  int proteins;    // slots 0 to proteins - 1 hold the set
  int iterations;  // K
  Extended learningFactor;
  bool placing;  // one more slot, moved alone against the set
  core::StartPosition start;
  std::uint32_t seed;
  int runs = 2;  // in a row, the second carrying on from the first
};

std::string Describe(const RunCase& c) {
  return std::to_string(c.proteins) + " proteins, K " + std::to_string(c.iterations) +
         ", learning factor " + std::to_string(static_cast<double>(c.learningFactor)) +
         (c.placing ? (c.start == core::StartPosition::Fresh ? ", placing fresh" : ", placing on")
                    : "");
}

void PrintTo(const RunCase& c, std::ostream* out) { *out << Describe(c); }

// Runs the case by both implementations, from the same start, and compares
// everything the runs store.
void ExpectIdenticalRuns(const RunCase& c, const core::DataSet& start) {
  SCOPED_TRACE(Describe(c));
  const core::RunSlots slots = c.placing ? core::RunSlots::Placing(c.proteins, c.start)
                                         : core::RunSlots::WholeSet(c.proteins);
  core::MappingSettings settings;
  settings.iterations = static_cast<std::int16_t>(c.iterations);
  settings.learningFactor = c.learningFactor;

  core::DataSet engineData = start;
  core::DataSet referenceData = start;
  core::MappingState engineState;
  core::MappingState referenceState;
  engineState.error = referenceState.error = 0.25L;                    // what a former run left
  engineState.iterationCount = referenceState.iterationCount = 32760;  // wraps within K = 50
  core::PositionGenerator engineGenerator;
  core::PositionGenerator referenceGenerator;
  NoObserver observer;

  engineState.normalisingSum = referenceState.normalisingSum =
      3.5L;  // stale: each run sets its own
  for (int run = 0; run < c.runs; ++run) {
    SCOPED_TRACE("run " + std::to_string(run + 1));
    const core::ErrorHistory engineHistory =
        core::RunMapping(engineData, settings, engineState, engineGenerator, slots, observer);
    const core::ErrorHistory referenceHistory =
        reference::RunMapping(referenceData, settings, referenceState, referenceGenerator, slots);
    ExpectSameHistory(engineHistory, referenceHistory);
    ExpectSameState(engineState, referenceState);
    ExpectSameLayout(engineData, referenceData);
    EXPECT_EQ(engineGenerator.seed(), referenceGenerator.seed());
  }
}

constexpr testdata::Degeneracies kDegenerate{true, true};

// These tests run three times (tests/CMakeLists.txt): at the widest SIMD
// level the processor has, with AMINOMAP_SIMD=avx2 at AVX2 at most, and with
// AMINOMAP_SIMD=portable on the portable kernels.
TEST(MappingIdentityPathTest, TheRowsRunAtTheLevelTheEnvironmentAsksFor) {
  const char* setting = std::getenv("AMINOMAP_SIMD");
  const std::string asked = setting != nullptr ? setting : "";
  using simd::Level;
  const bool wide = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
  const Level widest = !wide                               ? Level::Portable
                       : __builtin_cpu_supports("avx512f") ? Level::Avx512
                                                           : Level::Avx2;
  const Level limit = asked == "portable" ? Level::Portable
                      : asked == "avx2"   ? Level::Avx2
                                          : Level::Avx512;
  EXPECT_EQ(simd::WidestLevel(), widest);
  EXPECT_EQ(simd::LevelInUse(), std::min(widest, limit));
  EXPECT_EQ(&core::RowKernelsInUse(), &core::RowKernelsOf(std::min(widest, limit)));
}

class MappingIdentityTest : public ::testing::TestWithParam<RunCase> {};

TEST_P(MappingIdentityTest, EngineStoresWhatTheReferenceStores) {
  const RunCase& c = GetParam();
  const int slots = c.placing ? c.proteins + 1 : c.proteins;
  ExpectIdenticalRuns(c, testdata::RandomDataSet(slots, c.seed, kDegenerate));
}

constexpr auto kFresh = core::StartPosition::Fresh;
constexpr auto kOn = core::StartPosition::Current;

INSTANTIATE_TEST_SUITE_P(
    WholeSets, MappingIdentityTest,
    ::testing::Values(
        RunCase{0, 50, 0.3L, false, kFresh, 1}, RunCase{1, 50, 0.3L, false, kFresh, 2},
        RunCase{2, 50, 0.3L, false, kFresh, 3}, RunCase{3, 50, 0.3L, false, kFresh, 4},
        RunCase{3, 50, 1.7L, false, kFresh, 5}, RunCase{17, 0, 0.3L, false, kFresh, 6},
        RunCase{17, 1, 0.3L, false, kFresh, 7}, RunCase{17, 50, 0.3L, false, kFresh, 8},
        RunCase{17, 50, 0.05L, false, kFresh, 9}, RunCase{17, 50, 1.7L, false, kFresh, 10},
        RunCase{64, 1, 0.05L, false, kFresh, 11}, RunCase{64, 50, 0.3L, false, kFresh, 12},
        RunCase{64, 50, 1.7L, false, kFresh, 13}, RunCase{240, 0, 0.3L, false, kFresh, 14},
        RunCase{240, 1, 1.7L, false, kFresh, 15}, RunCase{240, 50, 0.3L, false, kFresh, 16, 1}));

INSTANTIATE_TEST_SUITE_P(
    Placing, MappingIdentityTest,
    ::testing::Values(RunCase{0, 50, 0.3L, true, kFresh, 21},
                      RunCase{1, 50, 0.3L, true, kFresh, 22}, RunCase{1, 50, 0.3L, true, kOn, 23},
                      RunCase{3, 1, 0.3L, true, kFresh, 24},
                      RunCase{17, 50, 0.3L, true, kFresh, 25}, RunCase{17, 50, 1.7L, true, kOn, 26},
                      RunCase{64, 0, 0.3L, true, kFresh, 27}, RunCase{64, 50, 0.05L, true, kOn, 28},
                      RunCase{240, 50, 0.3L, true, kFresh, 29},
                      RunCase{240, 50, 0.3L, true, kOn, 30}));

// Many sequences placed in one command, by the placing that computes what the
// runs share once, against each sequence placed alone by the plain reference.
struct ManyCase {
  int proteins;  // of the map
  int iterations;
  std::uint32_t seed;
};

void PrintTo(const ManyCase& c, std::ostream* out) {
  *out << c.proteins << " proteins, K " << c.iterations;
}

// Random sequences, and among them the ones that reach the edges: no counted
// letter at all, a single letter, the same sequence twice in a row (placed
// again from a fresh start), and one of a map protein's own composition.
std::vector<core::SequenceEntry> EntriesToPlace(const core::DataSet& map, std::uint32_t seed) {
  std::mt19937 random(seed);
  const auto randomText = [&] {
    std::string text;
    const int length = 20 + static_cast<int>(random() % 300);
    for (int k = 0; k < length; ++k) text += core::AminoAlphabet[random() % 20];
    return text;
  };
  std::vector<std::string> texts = {randomText(), "xyz*", "WWWW", randomText()};
  texts.push_back(texts.back());
  texts.push_back(randomText());
  if (map.count > 0) {
    // Counting these letters gives back protein 0's fractions where they are
    // whole counts: a distance of the floor, or close to it.
    std::string same;
    const core::Extended residues = map.slots[0].composition[core::kResidueCountIndex];
    for (int k = 0; k < 20; ++k)
      same += std::string(static_cast<std::size_t>(std::lround(
                              static_cast<double>(map.slots[0].composition[k] * residues))),
                          core::AminoAlphabet[k]);
    texts.push_back(same);
  }
  texts.push_back(randomText());
  std::vector<core::SequenceEntry> entries;
  for (std::size_t i = 0; i < texts.size(); ++i)
    entries.push_back({">NEW" + std::to_string(i) + " placed", "N" + std::to_string(i), texts[i],
                       "", "NEW" + std::to_string(i)});
  return entries;
}

class LastRun : public core::PlacingObserver {
 public:
  void OnIteration(std::int16_t) override {}
  void OnPlaced(const core::ErrorHistory& history) override { errors = history; }

  core::ErrorHistory errors;
};

class PlacingManyIdentityTest : public ::testing::TestWithParam<ManyCase> {};

TEST_P(PlacingManyIdentityTest, EachSequenceStoresWhatPlacingItAloneStores) {
  const ManyCase& c = GetParam();
  const core::DataSet map = testdata::RandomDataSet(c.proteins, c.seed, kDegenerate);
  const std::vector<core::SequenceEntry> entries = EntriesToPlace(map, c.seed);
  core::MappingSettings settings;
  settings.iterations = static_cast<std::int16_t>(c.iterations);

  core::DataSet engineData = map;
  core::DataSet referenceData = map;
  core::MappingState engineState;
  engineState.error = 0.25L;  // what the map's last run left
  engineState.normalisingSum = 3.5L;
  core::MappingState referenceState = engineState;
  core::PositionGenerator engineGenerator;
  core::PositionGenerator referenceGenerator;
  std::string expectedResults;

  core::SequencePlacing placing(engineData, settings, engineState, engineGenerator);
  LastRun lastRun;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    SCOPED_TRACE("sequence " + std::to_string(i + 1));
    const core::SequenceEntry& entry = entries[i];
    placing.Place(entry, lastRun);

    referenceData.slots[c.proteins].name = entry.name;
    referenceState.iterationCount = 0;
    core::CountComposition(entry.text, referenceData, c.proteins);
    const core::ErrorHistory referenceHistory =
        reference::RunMapping(referenceData, settings, referenceState, referenceGenerator,
                              core::RunSlots::Placing(c.proteins));
    expectedResults += core::FormatResultLine(static_cast<std::int16_t>(i + 1),
                                              core::PlacedHeaderField(entry.header),
                                              referenceData.slots[c.proteins]) +
                       "\r\n";

    ExpectSameHistory(lastRun.errors, referenceHistory);
    ExpectSameState(engineState, referenceState);
    ExpectSameLayout(engineData, referenceData);
    EXPECT_EQ(engineGenerator.seed(), referenceGenerator.seed());
    EXPECT_EQ(engineData.slots[c.proteins].composition,
              referenceData.slots[c.proteins].composition);
  }
  EXPECT_EQ(placing.results(), expectedResults);
  EXPECT_EQ(placing.placed(), static_cast<int>(entries.size()));
  EXPECT_EQ(engineData.placedNumber, static_cast<int>(entries.size()) + 1);
}

INSTANTIATE_TEST_SUITE_P(Commands, PlacingManyIdentityTest,
                         ::testing::Values(ManyCase{0, 50, 41}, ManyCase{1, 50, 42},
                                           ManyCase{2, 30, 43}, ManyCase{17, 50, 44},
                                           ManyCase{64, 20, 45}, ManyCase{240, 50, 46}));

// Magnitudes from the bottom to the top of the Real6 range, where the fast
// sums must give way to the extended formulas.
core::DataSet ExtremeDataSet(int count, std::uint32_t seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> exponent(-135, 127);
  const auto value = [&] {
    const Extended mantissa = 1.0L + static_cast<Extended>(random()) / 4294967296.0L;
    return (random() % 2 == 0 ? 1 : -1) * std::ldexp(mantissa, exponent(random));
  };
  core::DataSet data;
  data.count = static_cast<std::int16_t>(count);
  for (int slot = 0; slot < count; ++slot) {
    for (int k = 0; k < core::kCompositionSize; ++k)
      data.slots[slot].composition[k] = random() % 3 == 0 ? 0.0L : value();
    data.slots[slot].x = value();
    data.slots[slot].y = random() % 4 == 0 ? Extended{data.slots[slot].x} : value();
  }
  return data;
}

TEST(MappingIdentityExtremesTest, EngineStoresWhatTheReferenceStoresAtTheEdgesOfTheRange) {
  for (const std::uint32_t seed : {101u, 102u, 103u})
    for (const Extended learningFactor : {0.3L, 1e30L})
      ExpectIdenticalRuns(RunCase{12, 20, learningFactor, false, kFresh, seed},
                          ExtremeDataSet(12, seed));
}

// Layouts at every scale, each reached by a few iterations, for the single
// sums and distances.
class SumsIdentityTest : public ::testing::TestWithParam<int> {};

TEST_P(SumsIdentityTest, DistancesErrorAndDerivativesAgreeForEverySlot) {
  const int count = GetParam();
  const core::DataSet data = testdata::RandomDataSet(count, 500 + count, kDegenerate);
  core::MappingState engineState;
  core::MappingState referenceState;
  core::ComputeNormalisingSum(data, engineState, count);
  reference::ComputeNormalisingSum(data, referenceState, count);
  EXPECT_EQ(Bits(engineState.normalisingSum), Bits(referenceState.normalisingSum));
  core::ComputeMappingError(data, engineState, count - 1);
  reference::ComputeMappingError(data, referenceState, count - 1);
  EXPECT_EQ(Bits(engineState.error), Bits(referenceState.error));
  for (int p = 0; p < count; ++p) {
    SCOPED_TRACE("slot " + std::to_string(p));
    EXPECT_EQ(Bits(core::GradientX(data, engineState, p, count)),
              Bits(reference::GradientX(data, referenceState, p, count)));
    EXPECT_EQ(Bits(core::GradientY(data, engineState, p, count)),
              Bits(reference::GradientY(data, referenceState, p, count)));
    EXPECT_EQ(Bits(core::CurvatureX(data, engineState, p, count)),
              Bits(reference::CurvatureX(data, referenceState, p, count)));
    EXPECT_EQ(Bits(core::CurvatureY(data, engineState, p, count)),
              Bits(reference::CurvatureY(data, referenceState, p, count)));
    for (int k = 0; k < count; ++k) {
      EXPECT_EQ(Bits(core::CompositionDistance(data, p, k)),
                Bits(reference::CompositionDistance(data, p, k)));
      EXPECT_EQ(Bits(core::MapDistance(data, p, k)), Bits(reference::MapDistance(data, p, k)));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, SumsIdentityTest, ::testing::Values(0, 1, 2, 3, 17, 64));

}  // namespace
