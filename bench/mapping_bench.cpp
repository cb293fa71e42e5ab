// One mapping run of 50 iterations over the same random set: by the engine
// (on the wide vector unit and on the portable path), by the plain reference,
// and by a classical double-precision Sammon loop as the yardstick. Engine
// runs over more sizes show how the time per iteration grows with the count
// (the mapping_iteration counter: time per iteration). And placing: one run of
// 50 iterations into a map, and many sequences placed in one command.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "classical_sammon.h"
#include "core/data_set.h"
#include "core/distances.h"
#include "core/error_file.h"
#include "core/mapping_engine.h"
#include "core/mapping_state.h"
#include "core/position_generator.h"
#include "core/sequence_entries.h"
#include "core/sequence_placing.h"
#include "core/term_rows.h"
#include "reference/random_data_set.h"
#include "reference/reference_mapping.h"

namespace {

constexpr int kIterations = 50;  // MappingSettings' default
constexpr std::uint32_t kSeed = 20240601;

class SilentObserver : public core::RunObserver {
 public:
  void OnIteration(std::int16_t) override {}
};

void CountIterations(benchmark::State& bench) {
  bench.counters["mapping_iteration"] = benchmark::Counter(
      kIterations, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

enum class Implementation { Engine, EnginePortable, Reference };

// A random set of slots: where every run starts.
struct RunStart {
  explicit RunStart(int count) : data(testdata::RandomDataSet(count, kSeed)) {}

  core::DataSet data;
  core::MappingState state;
};

// Times run(data, state, generator), each time on a fresh copy of start.
template <typename Run>
void TimeRuns(benchmark::State& bench, const RunStart& start, Run run) {
  for (auto _ : bench) {
    bench.PauseTiming();
    core::DataSet data = start.data;
    core::MappingState state = start.state;
    core::PositionGenerator generator;
    bench.ResumeTiming();
    benchmark::DoNotOptimize(run(data, state, generator));
    benchmark::DoNotOptimize(state);
  }
}

template <Implementation implementation>
void BM_Run50Iterations(benchmark::State& bench) {
  const int count = static_cast<int>(bench.range(0));
  const core::MappingSettings settings;
  SilentObserver observer;
  core::ForcePortableRows(implementation == Implementation::EnginePortable);
  TimeRuns(bench, RunStart(count),
           [&](core::DataSet& data, core::MappingState& state, core::PositionGenerator& generator) {
             if constexpr (implementation == Implementation::Reference)
               return reference::RunMapping(data, settings, state, generator,
                                            core::RunSlots::WholeSet(count));
             else
               return core::RunMapping(data, settings, state, generator,
                                       core::RunSlots::WholeSet(count), observer);
           });
  core::ForcePortableRows(false);
  CountIterations(bench);
}

// One placing run: the last slot alone moved into the fixed layout of the
// others (the count given is the map's proteins).
void BM_PlaceOneSequence(benchmark::State& bench) {
  const int mapCount = static_cast<int>(bench.range(0));
  const core::MappingSettings settings;
  SilentObserver observer;
  TimeRuns(bench, RunStart(mapCount + 1),
           [&](core::DataSet& data, core::MappingState& state, core::PositionGenerator& generator) {
             return core::RunMapping(data, settings, state, generator,
                                     core::RunSlots::Placing(mapCount), observer);
           });
}

// Sequences of 100 to 499 random residues.
std::vector<core::SequenceEntry> RandomEntries(int count) {
  std::mt19937 random(kSeed);
  std::vector<core::SequenceEntry> entries(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    core::SequenceEntry& entry = entries[static_cast<std::size_t>(i)];
    entry.header = ">NEW" + std::to_string(i) + " random";
    entry.name = "N" + std::to_string(i % 100000);
    const int length = 100 + static_cast<int>(random() % 400);
    for (int k = 0; k < length; ++k) entry.text += core::AminoAlphabet[random() % 20];
  }
  return entries;
}

class LastRunKept : public core::PlacingObserver {
 public:
  void OnIteration(std::int16_t) override {}
  void OnPlaced(const core::ErrorHistory& history) override { lastRun = history; }

  core::ErrorHistory lastRun;
};

// The placing command without its window: the sequences placed one by one
// into a map of 240 proteins, their results collected, and the error file of
// the last run written once (into the temporary folder).
void BM_PlaceSequences(benchmark::State& bench) {
  const int sequences = static_cast<int>(bench.range(0));
  const std::vector<core::SequenceEntry> entries = RandomEntries(sequences);
  const std::string errorFile =
      (std::filesystem::temp_directory_path() / "mapping_bench_error.txt").string();
  const core::MappingSettings settings;
  const RunStart start(core::kMaxProteins);
  TimeRuns(bench, start,
           [&](core::DataSet& data, core::MappingState& state, core::PositionGenerator& generator) {
             LastRunKept observer;
             core::SequencePlacing placing(data, settings, state, generator);
             for (const core::SequenceEntry& entry : entries) placing.Place(entry, observer);
             core::WriteErrorFile(errorFile, observer.lastRun,
                                  static_cast<int>(observer.lastRun.size()));
             return placing.results().size();
           });
  std::filesystem::remove(errorFile);
  bench.counters["sequence"] = benchmark::Counter(
      sequences, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The same set, its composition distances in double, and the same start.
void BM_ClassicalSammon50Iterations(benchmark::State& bench) {
  const int count = static_cast<int>(bench.range(0));
  const core::DataSet data = testdata::RandomDataSet(count, kSeed);
  const auto n = static_cast<std::size_t>(count);
  std::vector<double> dStar(n * n);
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = 0; j < n; ++j)
      dStar[i * n + j] =
          core::CompositionDistance(data, static_cast<int>(i), static_cast<int>(j)).value();
  classical::Layout start;
  for (std::size_t i = 0; i < n; ++i) {
    start.x.push_back(data.slots[i].x.value());
    start.y.push_back(data.slots[i].y.value());
  }
  for (auto _ : bench) {
    bench.PauseTiming();
    classical::Layout layout = start;
    bench.ResumeTiming();
    benchmark::DoNotOptimize(classical::RunSammon(layout, dStar, kIterations, 0.3));
    benchmark::DoNotOptimize(layout);
  }
  CountIterations(bench);
}

BENCHMARK_TEMPLATE(BM_Run50Iterations, Implementation::Engine)
    ->Arg(32)
    ->Arg(48)
    ->Arg(64)
    ->Arg(96)
    ->Arg(128)
    ->Arg(160)
    ->Arg(200)
    ->Arg(240)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_TEMPLATE(BM_Run50Iterations, Implementation::EnginePortable)
    ->Arg(64)
    ->Arg(240)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_ClassicalSammon50Iterations)
    ->Arg(64)
    ->Arg(240)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_PlaceOneSequence)->Arg(64)->Arg(239)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_PlaceSequences)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_TEMPLATE(BM_Run50Iterations, Implementation::Reference)
    ->Arg(64)
    ->Arg(240)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
