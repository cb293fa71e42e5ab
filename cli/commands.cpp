#include "cli/commands.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <iostream>
#include <optional>
#include <stdexcept>

#include "program/progress_line.h"
#include "proteome/entry_stream.h"
#include "proteome/input_error.h"
#include "proteome/map_plan.h"
#include "proteome/map_table.h"
#include "proteome/run_progress.h"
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
// read(bytes) follows the bytes read of all inputs so far.
template <typename Take, typename Read = void (*)(std::uint64_t)>
void ForEachEntry(
    const std::vector<std::string>& inputs, const Options& options, Take take,
    Read read = [](std::uint64_t) {}) {
  proteome::ProteinRow row;
  std::uint64_t before = 0;
  for (const std::string& input : inputs) {
    proteome::EntryStream entries(input, options.format, {options.maxResidues, "--max-residues"});
    bool any = false;
    while (entries.Next(row)) {
      any = true;
      take(row);
      read(before + entries.offset());
    }
    before += entries.offset();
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

program::ProgressLine::Mode ModeOf(Progress progress) {
  return program::ProgressModeOf(progress != Progress::Never, progress == Progress::Always);
}

// The bytes of the inputs, where all are regular files whose bytes are the
// text (not gzip data): what placing reads them against.
std::optional<std::uint64_t> TotalBytes(const std::vector<std::string>& inputs) {
  std::uint64_t total = 0;
  for (const std::string& input : inputs) {
    std::error_code failure;
    if (input == "-" || !std::filesystem::is_regular_file(input, failure)) return std::nullopt;
    std::ifstream file(input, std::ios::binary);
    char magic[2] = {};
    if (file.read(magic, 2) && magic[0] == '\x1f' && magic[1] == '\x8b') return std::nullopt;
    total += std::filesystem::file_size(input, failure);
    if (failure) return std::nullopt;
  }
  return total;
}

}  // namespace

void Compose(const Options& options) {
  proteome::TableOutput output(options.output);
  output.Add(proteome::TableHeader());
  ForEachEntry(options.inputs, options, [&](const proteome::ProteinRow& row) {
    output.Add(proteome::TableRow(row, std::nullopt, std::nullopt));
  });
  output.Finish();
}

void Map(const Options& options) {
  std::vector<proteome::ProteinRow> rows;
  ForEachEntry(options.inputs, options,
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
  proteome::MapProgress progress(ModeOf(options.progress), rows.size(),
                                 proteome::LandmarkCount(rows.size(), options.landmarks),
                                 options.tolerance);
  scale::MapResult result;
  try {
    result = proteome::RunMap(request, progress.Watch());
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
    std::uint64_t bytesEnd = 0;  // of the inputs read, where its last entry ends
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
  std::uint64_t bytesRead = 0;
  auto startPlacing = [&] {
    reading.bytesEnd = bytesRead;
    std::swap(reading, placing);
    placements = std::async(std::launch::async,
                            [&] { return scale::PlaceAll(map, placing.points, {}, threads); });
    reading.rows.clear();
    reading.points.clear();
  };
  const std::vector<std::string> inputs(options.inputs.begin() + 1, options.inputs.end());
  // Shown as each batch goes out, of what went out.
  proteome::PlaceProgress progress(ModeOf(options.progress), TotalBytes(inputs));
  std::size_t written = 0;
  auto write = [&](const std::vector<scale::Placement>& positions) {
    for (std::size_t k = 0; k < placed.rows.size(); ++k)
      output.Add(proteome::TableRow(placed.rows[k], positions[k].x, positions[k].y));
    written += placed.rows.size();
    progress.Show(written, placed.bytesEnd);
  };
  ForEachEntry(
      inputs, options,
      [&](const proteome::ProteinRow& row) {
        reading.rows.push_back(row);
        reading.points.push_back(row.fractions);
        if (reading.rows.size() < kPlacingBatch) return;
        if (!placements.valid()) return startPlacing();
        // The batch placed goes out while the next one is placed.
        const std::vector<scale::Placement> positions = takePlaced();
        startPlacing();
        write(positions);
      },
      [&](std::uint64_t bytes) { bytesRead = bytes; });
  if (placements.valid()) write(takePlaced());
  if (!reading.rows.empty()) {
    startPlacing();
    write(takePlaced());
  }
  output.Finish();
}

}  // namespace cli
