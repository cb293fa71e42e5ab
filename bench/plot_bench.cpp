// The figure of a map of many points: laying it out, and painting it into
// SVG and PNG, with the SVG's size per point.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "figure/group_palette.h"
#include "figure/map_figure.h"
#include "figure/sequential_palette.h"
#include "render/figure/figure_picture.h"
#include "render/gui_session.h"

namespace {

// Points in seven rings, coloured on the sequential scale by their ring and
// in the order aminomap-cli draws them: from low values to high, so that
// markers of one colour follow each other.
figure::MapFigureInput Rings(std::size_t n) {
  figure::MapFigureInput input;
  input.title = "rings: " + std::to_string(n) + " points";
  input.distanceUnit = "composition distance";
  input.heightFromLayout = true;
  input.namedPointsLimit = 300;
  input.groups = {{"ring", figure::SequentialColour(0.5)}};
  input.colourBar = figure::ColourBar{"", 0, 6};
  for (std::size_t k = 0; k < n; ++k) {
    const double angle = static_cast<double>(k) * 0.001;
    const double ring = static_cast<double>(k * 7 / n);
    input.points.push_back({(1 + ring) * std::cos(angle), (1 + ring) * std::sin(angle), "", 0,
                            figure::SequentialColour(ring / 6)});
  }
  return input;
}

void BM_LayOut(benchmark::State& state) {
  render::EnsureGuiApplication("plot_bench");
  const figure::MapFigureInput input = Rings(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state)
    benchmark::DoNotOptimize(figure::LayOutMap(input, render::MeasureFigureText));
}

void BM_Save(benchmark::State& state, const char* extension, render::PictureFormat format) {
  render::EnsureGuiApplication("plot_bench");
  const std::size_t n = static_cast<std::size_t>(state.range(0));
  const figure::Figure figure = figure::LayOutMap(Rings(n), render::MeasureFigureText);
  const std::string path =
      (std::filesystem::temp_directory_path() / ("plot_bench" + std::string(extension))).string();
  for (auto _ : state) render::SaveFigurePicture("plot_bench", path, format, figure);
  state.counters["bytes_per_point"] =
      static_cast<double>(std::filesystem::file_size(path)) / static_cast<double>(n);
  std::filesystem::remove(path);
}

BENCHMARK(BM_LayOut)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Save, svg, ".svg", render::PictureFormat::Svg)
    ->Arg(20000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Save, png, ".png", render::PictureFormat::Png)
    ->Arg(20000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
