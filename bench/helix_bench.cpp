// One Start of the helix demonstration with the default settings (51 passes
// over 51 points), and one placing of the left-out point.

#include <benchmark/benchmark.h>

#include "helix/helix_mapping.h"

namespace {

void BM_HelixStart(benchmark::State& bench) {
  helix::HelixModel model;
  helix::InitialiseModel(model);
  const helix::MappingSettings settings;
  for (auto _ : bench) {
    helix::PrepareStart(model, settings);
    helix::RunHelixMapping(model, settings);
    benchmark::DoNotOptimize(model.error);
  }
}
BENCHMARK(BM_HelixStart)->Unit(benchmark::kMillisecond);

void BM_HelixPlaceMissingPoint(benchmark::State& bench) {
  helix::HelixModel model;
  helix::InitialiseModel(model);
  helix::MappingSettings settings;
  settings.createMissingPoint = 1;
  helix::PrepareStart(model, settings);
  helix::RunHelixMapping(model, settings);
  for (auto _ : bench) {
    helix::PlaceMissingPoint(model, settings);
    benchmark::DoNotOptimize(model.error);
  }
}
BENCHMARK(BM_HelixPlaceMissingPoint)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
