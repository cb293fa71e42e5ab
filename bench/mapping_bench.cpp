// One mapping run of 50 iterations over the same random set: by the engine
// (on the wide vector unit and on the portable path), by the plain reference,
// and by a classical double-precision Sammon loop as the yardstick. Engine
// runs over more sizes show how the time per iteration grows with the count
// (the mapping_iteration counter: time per iteration). And one placing run of
// 50 iterations into a map.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "classical_sammon.h"
#include "core/data_set.h"
#include "core/distances.h"
#include "core/mapping_engine.h"
#include "core/mapping_state.h"
#include "core/position_generator.h"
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

// A random set of slots and its normalising sum: where every run starts.
struct RunStart {
  explicit RunStart(int count) : data(testdata::RandomDataSet(count, kSeed)) {
    core::ComputeNormalisingSum(data, state, count);
  }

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
               return reference::RunMapping(data, settings, state, generator, 1, count,
                                            core::StartPosition::Fresh);
             else
               return core::RunMapping(data, settings, state, generator, 1, count, observer);
           });
  core::ForcePortableRows(false);
  CountIterations(bench);
}

// One placing run: the last slot alone moved into the fixed layout of the
// others (the count given is the map's proteins).
void BM_PlaceOneSequence(benchmark::State& bench) {
  const int count = static_cast<int>(bench.range(0)) + 1;
  const core::MappingSettings settings;
  SilentObserver observer;
  TimeRuns(bench, RunStart(count),
           [&](core::DataSet& data, core::MappingState& state, core::PositionGenerator& generator) {
             return core::RunMapping(data, settings, state, generator, count, count, observer);
           });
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
BENCHMARK_TEMPLATE(BM_Run50Iterations, Implementation::Reference)
    ->Arg(64)
    ->Arg(240)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
