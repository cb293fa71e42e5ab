// The large-set engine: one iteration (one sweep over all pairs: the error
// and every point's step) at 2,000, 5,000 and 20,000 proteins on one thread
// and on all; R's Sammon mapping (MASS::sammon) on the same 2,000 and 5,000
// compositions from the same start when R with MASS is installed; placing
// into a map of 10,000 landmarks at each SIMD level (points per second, thread
// time per placement), and each placing kernel alone (time per fixed point);
// each pair kernel on one tile already in the cache, beside the floor that the
// square roots and the division of a pair set. Every benchmark reports the
// process's peak memory so far (peak_rss_mib).

#include <benchmark/benchmark.h>
#include <immintrin.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "scale/kernels/kernel_table.h"
#include "scale/landmark_map.h"
#include "scale/placing.h"
#include "scale/sammon_pass.h"
#include "scale/starts.h"
#include "scale/tile_sums.h"
#include "scale/worker_pool.h"
#include "simd/simd_level.h"
#include "support/protein_families.h"

namespace {

std::vector<scale::Composition> Proteins(std::size_t count, std::uint64_t seed = 1) {
  std::vector<scale::Composition> compositions;
  for (const auto& protein : test_support::MadeUpProteins(count, 12, seed))
    compositions.push_back(protein.fractions);
  return compositions;
}

const std::vector<scale::Composition>& Cached(std::size_t count) {
  static std::map<std::size_t, std::vector<scale::Composition>> sets;
  auto found = sets.find(count);
  if (found == sets.end()) found = sets.emplace(count, Proteins(count)).first;
  return found->second;
}

void ReportMemory(benchmark::State& bench) {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  bench.counters["peak_rss_mib"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// args: points, threads (0 for all), portable (0 the level in use, 1 the
// portable level)
void Iteration(benchmark::State& bench) {
  const std::vector<scale::Composition>& c = Cached(static_cast<std::size_t>(bench.range(0)));
  const simd::ScopedLevel level(bench.range(2) == 0 ? simd::LevelInUse() : simd::Level::Portable);
  const scale::SammonPass pass(c);
  // As a run does: no more threads than a round has tiles.
  const int threads =
      std::min(bench.range(1) == 0 ? scale::AllThreads() : static_cast<int>(bench.range(1)),
               pass.UsefulThreads());
  scale::WorkerPool pool(threads);
  scale::PassSums sums(pass.stride());
  const scale::Layout start = scale::PrincipalComponentStart(c);
  std::vector<double> x(pass.stride()), y(pass.stride());
  std::copy(start.x.begin(), start.x.end(), x.begin());
  std::copy(start.y.begin(), start.y.end(), y.begin());
  for (auto _ : bench) {
    pass.Run(x.data(), y.data(), pool, sums);
    benchmark::DoNotOptimize(sums.stress.data());
  }
  const double pairs = static_cast<double>(c.size()) * static_cast<double>(c.size() - 1) / 2;
  bench.counters["threads"] = threads;
  // Thread time per pair (seconds): the per-pair cost, whatever the threads.
  bench.counters["pair_time"] = benchmark::Counter(
      pairs / threads, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  ReportMemory(bench);
}

bool PeerInstalled() { return std::system("Rscript -e 'library(MASS)' >/dev/null 2>&1") == 0; }

// MASS::sammon from the same principal-component start for ten iterations
// (tol = 0, so none stops early); R times the call itself, without reading
// the file and without building the distance matrix.
void Peer(benchmark::State& bench) {
  if (!PeerInstalled()) {
    bench.SkipWithError("R with MASS is not installed: the peer is not run");
    return;
  }
  const std::vector<scale::Composition>& c = Cached(static_cast<std::size_t>(bench.range(0)));
  const scale::Layout start = scale::PrincipalComponentStart(c);
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "scale_bench_peer";
  std::filesystem::create_directories(folder);
  {
    std::ofstream table(folder / "set.csv");
    char buffer[64];
    for (std::size_t p = 0; p < c.size(); ++p) {
      for (int m = 0; m < scale::kDistanceComponents; ++m) {
        std::snprintf(buffer, sizeof buffer, "%.17g,", c[p][m]);
        table << buffer;
      }
      std::snprintf(buffer, sizeof buffer, "%.17g,%.17g\n", start.x[p], start.y[p]);
      table << buffer;
    }
  }
  const std::string script =
      "suppressMessages(library(MASS)); t <- as.matrix(read.csv('" + (folder / "set.csv").string() +
      "', header = FALSE)); d <- dist(t[, 1:19]); y <- t[, 20:21]; "
      "s <- system.time(r <- sammon(d, y = y, niter = 10, tol = 0, trace = FALSE))[['elapsed']]; "
      "cat(s / 10, r[['stress']], '\\n')";
  const std::string command = "Rscript -e \"" + script + "\"";
  for (auto _ : bench) {
    FILE* pipe = popen(command.c_str(), "r");
    double seconds = 0, stress = 0;
    const bool read = pipe != nullptr && std::fscanf(pipe, "%lf %lf", &seconds, &stress) == 2;
    if (pipe != nullptr) pclose(pipe);
    if (!read) {
      bench.SkipWithError("R did not answer");
      break;
    }
    bench.SetIterationTime(seconds);
    bench.counters["stress_after_10"] = stress;
  }
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  bench.counters["peer_peak_rss_mib"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
  std::filesystem::remove_all(folder);
}

// The layout of a finished map of 10,000 landmarks, mapped from the
// principal components as map does, once for every placing benchmark.
const scale::Layout& FinishedLandmarks() {
  static const scale::Layout layout = [] {
    scale::MapSettings settings;
    settings.threads = scale::AllThreads();
    return scale::MapCompositions(Cached(10000), scale::PrincipalComponentStart(Cached(10000)),
                                  settings)
        .layout;
  }();
  return layout;
}

// args: points, threads (0 for all), level (0 portable, 1 AVX2, 2 AVX-512).
// Points placed alone into the finished map of 10,000 landmarks.
void Placing(benchmark::State& bench) {
  const auto level = static_cast<simd::Level>(bench.range(2));
  if (level > simd::WidestLevel()) {
    bench.SkipWithError("the processor lacks this level");
    return;
  }
  const std::vector<scale::Composition>& landmarks = Cached(10000);
  const scale::Layout& layout = FinishedLandmarks();
  const simd::ScopedLevel limit(level);
  const scale::FixedMap map(landmarks, layout);
  const std::vector<scale::Composition> points =
      Proteins(static_cast<std::size_t>(bench.range(0)), 2);
  const int threads = bench.range(1) == 0 ? scale::AllThreads() : static_cast<int>(bench.range(1));
  for (auto _ : bench) {
    const std::vector<scale::Placement> placed = scale::PlaceAll(map, points, {}, threads);
    benchmark::DoNotOptimize(placed.data());
  }
  bench.counters["threads"] = threads;
  bench.counters["points_per_second"] = benchmark::Counter(
      static_cast<double>(points.size()), benchmark::Counter::kIsIterationInvariantRate);
  // Thread time per placement (seconds): its cost, whatever the threads.
  bench.counters["placement_time"] = benchmark::Counter(
      static_cast<double>(points.size()) / threads,
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  ReportMemory(bench);
}

// args: kernel (0 the target row, 1 the sums), level (0 portable, 1 AVX2,
// 2 AVX-512). One placing kernel of a level against the 10,000 landmarks at
// their principal-component start: its own cost per point and fixed point.
void PlacingKernel(benchmark::State& bench) {
  const auto level = static_cast<simd::Level>(bench.range(1));
  if (level > simd::WidestLevel()) {
    bench.SkipWithError("the processor lacks this level");
    return;
  }
  const std::vector<scale::Composition>& landmarks = Cached(10000);
  const scale::FixedMap map(landmarks, scale::PrincipalComponentStart(landmarks));
  const scale::FixedPoints points = map.points();
  const scale::LevelKernels& kernels = scale::KernelsOf(level);
  const scale::Composition point = Proteins(1, 2)[0];
  std::vector<double> target(map.stride());
  const std::size_t nearest = kernels.targetRow(points, point, target.data());
  for (auto _ : bench) {
    if (bench.range(0) == 0) {
      benchmark::DoNotOptimize(kernels.targetRow(points, point, target.data()));
    } else {
      const scale::PointSums sums =
          kernels.placingSums(points, target.data(), points.x[nearest], points.y[nearest] + 0.01);
      benchmark::DoNotOptimize(sums);
    }
  }
  bench.counters["pair_time"] = benchmark::Counter(
      static_cast<double>(points.count),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// args: level (0 portable, 1 AVX2, 2 AVX-512). One off-diagonal tile of the
// largest block, its points in the cache: the kernel's own cost per pair,
// without the pass around it.
void TileKernel(benchmark::State& bench) {
  const auto level = static_cast<simd::Level>(bench.range(0));
  if (level > simd::WidestLevel()) {
    bench.SkipWithError("the processor lacks this level");
    return;
  }
  const std::size_t block = scale::kMaxBlock;
  const std::vector<scale::Composition>& c = Cached(2 * block);
  const scale::CompositionColumns columns(c, 2 * block);
  const scale::Layout start = scale::PrincipalComponentStart(c);
  const scale::PassInput input{columns.data(), columns.stride(), columns.count(), start.x.data(),
                               start.y.data()};
  scale::PassSums sums(columns.stride());
  const scale::TileKernel kernel = scale::KernelsOf(level).tile;
  for (auto _ : bench) {
    kernel(input, 0, block, block, sums);
    benchmark::DoNotOptimize(sums.stress.data());
  }
  bench.counters["pair_time"] = benchmark::Counter(
      static_cast<double>(block * block),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The floor of a pair: its two square roots and its division, nothing else,
// as independent sqrtpd and divpd of two doubles (args: 2), of four (4) or of
// eight (8), enough of them in flight that only the units' throughput counts.
void FloorTwo(std::int64_t steps, double* out) {
  __m128d s[8], q[4];
  for (int k = 0; k < 8; ++k) s[k] = _mm_set1_pd(2.0 + k);
  for (int k = 0; k < 4; ++k) q[k] = _mm_set1_pd(3.0 + k);
  const __m128d grow = _mm_set1_pd(1.7), three = _mm_set1_pd(3.0);
  for (std::int64_t n = 0; n < steps; ++n) {
    for (int k = 0; k < 8; ++k) s[k] = _mm_mul_pd(_mm_sqrt_pd(s[k]), grow);
    for (int k = 0; k < 4; ++k) q[k] = _mm_div_pd(three, q[k]);
  }
  for (int k = 0; k < 8; ++k) out[k] = _mm_cvtsd_f64(s[k]) + _mm_cvtsd_f64(q[k % 4]);
}

__attribute__((target("avx2"))) void FloorFour(std::int64_t steps, double* out) {
  __m256d s[8], q[4];
  for (int k = 0; k < 8; ++k) s[k] = _mm256_set1_pd(2.0 + k);
  for (int k = 0; k < 4; ++k) q[k] = _mm256_set1_pd(3.0 + k);
  const __m256d grow = _mm256_set1_pd(1.7), three = _mm256_set1_pd(3.0);
  for (std::int64_t n = 0; n < steps; ++n) {
    for (int k = 0; k < 8; ++k) s[k] = _mm256_mul_pd(_mm256_sqrt_pd(s[k]), grow);
    for (int k = 0; k < 4; ++k) q[k] = _mm256_div_pd(three, q[k]);
  }
  for (int k = 0; k < 8; ++k) out[k] = _mm256_cvtsd_f64(s[k]) + _mm256_cvtsd_f64(q[k % 4]);
}

__attribute__((target("avx512f"))) void FloorEight(std::int64_t steps, double* out) {
  __m512d s[8], q[4];
  for (int k = 0; k < 8; ++k) s[k] = _mm512_set1_pd(2.0 + k);
  for (int k = 0; k < 4; ++k) q[k] = _mm512_set1_pd(3.0 + k);
  const __m512d grow = _mm512_set1_pd(1.7), three = _mm512_set1_pd(3.0);
  for (std::int64_t n = 0; n < steps; ++n) {
    for (int k = 0; k < 8; ++k) s[k] = _mm512_mul_pd(_mm512_maskz_sqrt_pd(0xff, s[k]), grow);
    for (int k = 0; k < 4; ++k) q[k] = _mm512_div_pd(three, q[k]);
  }
  for (int k = 0; k < 8; ++k) out[k] = _mm512_cvtsd_f64(s[k]) + _mm512_cvtsd_f64(q[k % 4]);
}

void Floor(benchmark::State& bench) {
  const simd::Level level = bench.range(0) == 8   ? simd::Level::Avx512
                            : bench.range(0) == 4 ? simd::Level::Avx2
                                                  : simd::Level::Portable;
  if (level > simd::WidestLevel()) {
    bench.SkipWithError("the processor lacks these instructions");
    return;
  }
  const auto kernel = level == simd::Level::Avx512 ? FloorEight
                      : level == simd::Level::Avx2 ? FloorFour
                                                   : FloorTwo;
  // One step is the square roots and divisions of 4 x lanes pairs.
  constexpr std::int64_t kSteps = 1 << 16;
  double out[8];
  for (auto _ : bench) {
    kernel(kSteps, out);
    benchmark::DoNotOptimize(out);
  }
  bench.counters["pair_time"] = benchmark::Counter(
      static_cast<double>(kSteps * 4 * bench.range(0)),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(Iteration)
    ->ArgNames({"points", "threads", "portable"})
    ->Args({2000, 1, 0})
    ->Args({2000, 0, 0})
    ->Args({5000, 1, 0})
    ->Args({5000, 0, 0})
    ->Args({20000, 1, 0})
    ->Args({20000, 0, 0})
    ->Args({20000, 4, 0})
    ->Args({20000, 8, 0})
    ->Args({5000, 1, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(Peer)
    ->ArgNames({"points"})
    ->Arg(2000)
    ->Arg(5000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(PlacingKernel)
    ->ArgNames({"kernel", "level"})
    ->ArgsProduct({{0, 1}, {0, 1, 2}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(TileKernel)->ArgNames({"level"})->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(Floor)->ArgNames({"lanes"})->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMicrosecond);
BENCHMARK(Placing)
    ->ArgNames({"points", "threads", "level"})
    ->Args({20000, 0, 0})
    ->Args({20000, 0, 1})
    ->Args({20000, 0, 2})
    ->Args({2000, 1, 0})
    ->Args({2000, 1, 1})
    ->Args({2000, 1, 2})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK_MAIN();
