#include "cli/commands.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <future>
#include <optional>
#include <stdexcept>

#include "cli/csv_text.h"
#include "cli/entry_stream.h"
#include "cli/input_error.h"
#include "cli/map_plan.h"
#include "cli/map_table.h"
#include "cli/table_output.h"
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
void ForEachEntry(const std::vector<std::string>& inputs, Take take) {
  ProteinRow row;
  for (const std::string& input : inputs) {
    EntryStream entries(input);
    bool any = false;
    while (entries.Next(row)) {
      any = true;
      take(row);
    }
    if (!any) throw InputError(input, entries.lines(), "no sequence entry found in the file");
  }
}

std::vector<scale::Composition> CompositionsOf(const std::vector<ProteinRow>& rows) {
  std::vector<scale::Composition> compositions;
  compositions.reserve(rows.size());
  for (const ProteinRow& row : rows) compositions.push_back(row.fractions);
  return compositions;
}

// Iteration, error and time left on standard error.
class ProgressLine {
 public:
  explicit ProgressLine(Progress progress)
      : terminal_(::isatty(2) == 1),
        shown_(progress == Progress::Always || (progress == Progress::Terminal && terminal_)),
        begin_(std::chrono::steady_clock::now()) {}

  void operator()(const scale::IterationReport& report) const {
    if (!shown_) return;
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin_).count();
    const double left = seconds / report.iteration * (report.iterations - report.iteration);
    std::fprintf(stderr, "%siteration %d of %d, error %.9g, at most %.0f s left%s",
                 terminal_ ? "\r" : "", report.iteration, report.iterations, report.stress, left,
                 terminal_ ? "\x1b[K" : "\n");
    if (terminal_ && report.iteration == report.iterations) std::fputc('\n', stderr);
  }
  // The last line: the error of the layout written, in full, and of its
  // start. With landmarks it is the landmarks' error.
  void End(const scale::MapResult& result) const {
    if (!shown_) return;
    if (terminal_) std::fputc('\n', stderr);
    std::fprintf(stderr, "error %.17g after %d iterations, from %.17g\n", result.stress,
                 result.iterations, result.startStress);
  }

 private:
  bool terminal_;
  bool shown_;
  std::chrono::steady_clock::time_point begin_;
};

}  // namespace

void Compose(const Options& options) {
  TableOutput output(options.output);
  output.Add(TableHeader());
  ForEachEntry(options.inputs, [&](const ProteinRow& row) {
    output.Add(TableRow(row, std::nullopt, std::nullopt));
  });
  output.Finish();
}

void Map(const Options& options) {
  std::vector<ProteinRow> rows;
  ForEachEntry(options.inputs, [&](const ProteinRow& row) { rows.push_back(row); });
  const std::vector<scale::Composition> compositions = CompositionsOf(rows);
  MapPlan plan;
  try {
    plan = PlanMap(compositions, options.landmarks, options.seed);
  } catch (const std::invalid_argument& refusal) {
    throw InputError(options.inputs.front(), 0, refusal.what());
  }
  scale::MapSettings settings;
  settings.iterations = options.iterations;
  settings.tolerance = options.tolerance;
  settings.threads = Threads(options);
  const ProgressLine progress(options.progress);
  const std::optional<scale::Layout> named = NamedStart(plan, options.start, options.seed);
  const scale::Layout start =
      named ? *named : LandmarksOf(plan, ReadStartTable(options.start, rows));
  const scale::MapResult result = RunPlan(compositions, plan, start, settings, std::cref(progress));
  progress.End(result);

  TableOutput output(options.output);
  output.Add(TableHeader());
  for (std::size_t k = 0; k < rows.size(); ++k)
    output.Add(TableRow(rows[k], result.layout.x[k], result.layout.y[k]));
  output.Finish();
}

// Placing runs on its own threads while this one reads the next batch and
// writes the one before, so that reading and writing cost no placing time.
void Place(const Options& options) {
  const MapTable table = ReadMapTable(options.inputs.front());
  const scale::FixedMap map(table.compositions, table.layout);
  const int threads = Threads(options);
  TableOutput output(options.output);
  output.Add(TableHeader());
  struct Batch {
    std::vector<ProteinRow> rows;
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
      output.Add(TableRow(placed.rows[k], positions[k].x, positions[k].y));
  };
  const std::vector<std::string> inputs(options.inputs.begin() + 1, options.inputs.end());
  ForEachEntry(inputs, [&](const ProteinRow& row) {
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
