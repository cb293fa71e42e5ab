#include "cli/commands.h"

#include <chrono>
#include <cstdio>
#include <future>
#include <iostream>
#include <optional>
#include <stdexcept>

#include "program/progress_line.h"
#include "proteome/entry_stream.h"
#include "proteome/input_error.h"
#include "proteome/map_plan.h"
#include "proteome/map_table.h"
#include "proteome/table_csv.h"
#include "proteome/table_output.h"
#include "scale/landmark_map.h"
#include "scale/placing.h"
#include "scale/worker_pool.h"

namespace cli {

namespace {

// Placing reads this many entries at a time, places them on all threads and
// writes them: memory stays the same whatever the number of inputs.
constexpr std::size_t kPlacingBatch = 8192;

int Threads(const Options& options) {
  return options.threads > 0 ? options.threads : scale::AllThreads();
}

// Calls take(row) for every entry of every input, in order; an input without
// any entry is refused.
template <typename Take>
void ForEachEntry(const std::vector<std::string>& inputs,
                  std::optional<proteome::InputFormat> format, Take take) {
  proteome::ProteinRow row;
  for (const std::string& input : inputs) {
    proteome::EntryStream entries(input, format);
    bool any = false;
    while (entries.Next(row)) {
      any = true;
      take(row);
    }
    if (!any)
      throw proteome::InputError(input, entries.lines(), "no sequence entry found in the file");
  }
}

std::vector<scale::Composition> CompositionsOf(const std::vector<proteome::ProteinRow>& rows) {
  std::vector<scale::Composition> compositions;
  compositions.reserve(rows.size());
  for (const proteome::ProteinRow& row : rows) compositions.push_back(row.fractions);
  return compositions;
}

// Iteration, error and time left, on the one progress line of the programs.
class MapProgress {
 public:
  explicit MapProgress(Progress progress)
      : line_(std::cerr,
              program::ProgressModeOf(progress != Progress::Never, progress == Progress::Always)),
        begin_(std::chrono::steady_clock::now()) {}

  void operator()(const scale::IterationReport& report) {
    if (!line_.enabled()) return;
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin_).count();
    const double left = seconds / report.iteration * (report.iterations - report.iteration);
    char text[160];
    std::snprintf(text, sizeof text, "iteration %d of %d, error %.9g, at most %.0f s left",
                  report.iteration, report.iterations, report.stress, left);
    line_.Show(text);
  }
  // The last line: the error of the layout written, in full, and of its
  // start. With landmarks it is the landmarks' error.
  void End(const scale::MapResult& result) {
    if (!line_.enabled()) return;
    line_.Clear();
    char text[160];
    std::snprintf(text, sizeof text, "error %.17g after %d iterations, from %.17g\n", result.stress,
                  result.iterations, result.startStress);
    std::cerr << text << std::flush;
  }

 private:
  program::ProgressLine line_;
  std::chrono::steady_clock::time_point begin_;
};

}  // namespace

void Compose(const Options& options) {
  proteome::TableOutput output(options.output);
  output.Add(proteome::TableHeader());
  ForEachEntry(options.inputs, options.format, [&](const proteome::ProteinRow& row) {
    output.Add(proteome::TableRow(row, std::nullopt, std::nullopt));
  });
  output.Finish();
}

void Map(const Options& options) {
  std::vector<proteome::ProteinRow> rows;
  ForEachEntry(options.inputs, options.format,
               [&](const proteome::ProteinRow& row) { rows.push_back(row); });
  const std::vector<scale::Composition> compositions = CompositionsOf(rows);
  proteome::MapRequest request;
  request.compositions = compositions;
  request.start = options.start;
  for (const proteome::ProteinRow& row : rows) request.ids.push_back(row.id);
  request.settings.iterations = options.iterations;
  request.settings.tolerance = options.tolerance;
  request.settings.threads = Threads(options);
  request.seed = options.seed;
  request.landmarks = options.landmarks;
  MapProgress progress(options.progress);
  scale::MapResult result;
  try {
    result = proteome::RunMap(request, std::ref(progress));
  } catch (const proteome::NothingToMap& refusal) {
    throw proteome::InputError(options.inputs.front(), 0, refusal.what());
  }
  progress.End(result);

  proteome::TableOutput output(options.output);
  output.Add(proteome::TableHeader());
  for (std::size_t k = 0; k < rows.size(); ++k)
    output.Add(proteome::TableRow(rows[k], result.layout.x[k], result.layout.y[k]));
  output.Finish();
}

// Placing runs on its own threads while this one reads the next batch and
// writes the one before, so that reading and writing cost no placing time.
void Place(const Options& options) {
  const proteome::MapTable table = proteome::ReadMapTable(options.inputs.front());
  const scale::FixedMap map(table.compositions, table.layout);
  const int threads = Threads(options);
  proteome::TableOutput output(options.output);
  output.Add(proteome::TableHeader());
  struct Batch {
    std::vector<proteome::ProteinRow> rows;
    std::vector<scale::Composition> points;
  };
  Batch reading, placing, placed;
  // Declared last, so that leaving early waits for the placing under way
  // before the batches it reads go.
  std::future<std::vector<scale::Placement>> placements;
  auto takePlaced = [&] {
    std::vector<scale::Placement> positions = placements.get();
    std::swap(placing, placed);
    return positions;
  };
  auto startPlacing = [&] {
    std::swap(reading, placing);
    placements = std::async(std::launch::async,
                            [&] { return scale::PlaceAll(map, placing.points, {}, threads); });
    reading.rows.clear();
    reading.points.clear();
  };
  auto write = [&](const std::vector<scale::Placement>& positions) {
    for (std::size_t k = 0; k < placed.rows.size(); ++k)
      output.Add(proteome::TableRow(placed.rows[k], positions[k].x, positions[k].y));
  };
  const std::vector<std::string> inputs(options.inputs.begin() + 1, options.inputs.end());
  ForEachEntry(inputs, options.format, [&](const proteome::ProteinRow& row) {
    reading.rows.push_back(row);
    reading.points.push_back(row.fractions);
    if (reading.rows.size() < kPlacingBatch) return;
    if (!placements.valid()) return startPlacing();
    // The batch placed goes out while the next one is placed.
    const std::vector<scale::Placement> positions = takePlaced();
    startPlacing();
    write(positions);
  });
  if (placements.valid()) write(takePlaced());
  if (!reading.rows.empty()) {
    startPlacing();
    write(takePlaced());
  }
  output.Finish();
}

}  // namespace cli
