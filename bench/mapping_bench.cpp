// One mapping run of 50 iterations, by the engine and by the plain reference,
// over a full set and over a small one.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "core/data_set.h"
#include "core/distances.h"
#include "core/mapping_engine.h"
#include "core/mapping_state.h"
#include "core/position_generator.h"
#include "reference/random_data_set.h"
#include "reference/reference_mapping.h"

namespace {

class SilentObserver : public core::RunObserver {
 public:
  void OnIteration(std::int16_t) override {}
};

enum class Implementation { Engine, Reference };

template <Implementation implementation>
void BM_Run50Iterations(benchmark::State& bench) {
  const int count = static_cast<int>(bench.range(0));
  const core::DataSet start = testdata::RandomDataSet(count, 20240601);
  core::MappingState startState;
  core::ComputeNormalisingSum(start, startState, count);
  const core::MappingSettings settings;  // 50 iterations, learning factor 0.3
  SilentObserver observer;
  for (auto _ : bench) {
    bench.PauseTiming();
    core::DataSet data = start;
    core::MappingState state = startState;
    core::PositionGenerator generator;
    bench.ResumeTiming();
    if constexpr (implementation == Implementation::Engine)
      benchmark::DoNotOptimize(
          core::RunMapping(data, settings, state, generator, 1, count, observer));
    else
      benchmark::DoNotOptimize(reference::RunMapping(data, settings, state, generator, 1, count,
                                                     core::StartPosition::Fresh));
    benchmark::DoNotOptimize(state);
  }
}

BENCHMARK_TEMPLATE(BM_Run50Iterations, Implementation::Engine)
    ->Arg(64)
    ->Arg(240)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Run50Iterations, Implementation::Reference)
    ->Arg(64)
    ->Arg(240)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
