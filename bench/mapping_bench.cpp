// One mapping run of 50 iterations over the same random set: by the engine
// (on the widest vector unit, on AVX2 and on the portable path), by the plain
// reference, and by a classical double-precision Sammon loop as the
// yardstick. Engine runs over more sizes show how the time per iteration
// grows with the count (the mapping_iteration counter: time per iteration).
// And placing: one run of 50 iterations into a map, and many sequences placed
// in one command.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <ctime>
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
#include "r_sammon.h"
#include "reference/random_data_set.h"
#include "reference/reference_mapping.h"
#include "simd/simd_level.h"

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

enum class Implementation { Engine, EngineAvx2, EnginePortable, Reference };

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

// The processor time of every thread of the process per run, in
// milliseconds (the CPU column is the benchmark's own thread only): a thread
// beside the moves shows here, working or spinning.
class ProcessTime {
 public:
  ProcessTime() : began_(std::clock()) {}
  void Count(benchmark::State& bench) const {
    const double spent = static_cast<double>(std::clock() - began_) / CLOCKS_PER_SEC;
    bench.counters["process_ms"] =
        spent * 1e3 /
        static_cast<double>(std::max<benchmark::IterationCount>(bench.iterations(), 1));
  }

 private:
  const std::clock_t began_;
};

template <Implementation implementation>
void BM_Run50Iterations(benchmark::State& bench) {
  const int count = static_cast<int>(bench.range(0));
  const core::MappingSettings settings;
  SilentObserver observer;
  const simd::ScopedLevel level(
      implementation == Implementation::EnginePortable ? simd::Level::Portable
      : implementation == Implementation::EngineAvx2   ? simd::Level::Avx2
                                                       : simd::Level::Avx512);
  const ProcessTime processTime;
  TimeRuns(bench, RunStart(count),
           [&](core::DataSet& data, core::MappingState& state, core::PositionGenerator& generator) {
             if constexpr (implementation == Implementation::Reference)
               return reference::RunMapping(data, settings, state, generator,
                                            core::RunSlots::WholeSet(count));
             else
               return core::RunMapping(data, settings, state, generator,
                                       core::RunSlots::WholeSet(count), observer);
           });
  processTime.Count(bench);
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

// The same set, its composition distances in double, and the same start: what
// the peers outside the engine map.
struct PeerStart {
  explicit PeerStart(int count) {
    const core::DataSet data = testdata::RandomDataSet(count, kSeed);
    const auto n = static_cast<std::size_t>(count);
    dStar.resize(n * n);
    for (std::size_t i = 0; i < n; ++i)
      for (std::size_t j = 0; j < n; ++j)
        dStar[i * n + j] =
            core::CompositionDistance(data, static_cast<int>(i), static_cast<int>(j)).value();
    for (std::size_t i = 0; i < n; ++i) {
      layout.x.push_back(data.slots[i].x.value());
      layout.y.push_back(data.slots[i].y.value());
    }
  }

  std::vector<double> dStar;
  classical::Layout layout;
};

void BM_ClassicalSammon50Iterations(benchmark::State& bench) {
  const PeerStart start(static_cast<int>(bench.range(0)));
  for (auto _ : bench) {
    bench.PauseTiming();
    classical::Layout layout = start.layout;
    bench.ResumeTiming();
    benchmark::DoNotOptimize(classical::RunSammon(layout, start.dStar, kIterations, 0.3));
    benchmark::DoNotOptimize(layout);
  }
  CountIterations(bench);
}

// R's MASS::sammon on the same start, 50 iterations with its step size at the
// learning factor (its own step control may change it), timed inside R: one
// Rscript process per repetition, each run of it one benchmark iteration.
constexpr int kRRuns = 10;
void BM_RSammon50Iterations(benchmark::State& bench) {
  if (!rpeer::Available()) {
    bench.SkipWithError("Rscript with MASS not found: R's Sammon mapping not timed");
    return;
  }
  std::string failure;
  const PeerStart start(static_cast<int>(bench.range(0)));
  const std::vector<double> seconds =
      rpeer::TimeSammon(start.dStar, start.layout, kIterations, 0.3, kRRuns, failure);
  if (seconds.empty()) {
    bench.SkipWithError(failure.c_str());
    return;
  }
  std::size_t run = 0;
  for (auto _ : bench) bench.SetIterationTime(seconds[run++ % seconds.size()]);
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
BENCHMARK_TEMPLATE(BM_Run50Iterations, Implementation::EngineAvx2)
    ->Arg(64)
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
BENCHMARK(BM_RSammon50Iterations)
    ->Arg(64)
    ->Arg(240)
    ->Iterations(kRRuns)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK(BM_PlaceOneSequence)->Arg(64)->Arg(239)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_PlaceSequences)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_TEMPLATE(BM_Run50Iterations, Implementation::Reference)
    ->Arg(64)
    ->Arg(240)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
