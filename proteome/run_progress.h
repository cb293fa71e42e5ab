#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "program/progress_line.h"
#include "proteome/map_plan.h"
#include "scale/sammon_run.h"

namespace proteome {

// The progress of one map run on the one progress line, by phase where there
// are landmarks: "choosing landmarks", "mapping N landmarks: iteration i of
// K, ...", "placing the other M entries: done/M, ...". The time left is that
// of the whole run: while the landmarks are mapped, the iterations still to
// come (those until the error's gains, shrinking as they have lately, fall
// below tolerance, K at most) at the time of the last ones, and the placing
// that follows as MapWatch::placingForeseen foresees it; while placing, at
// the rate measured. As lines (a log), placing shows a
// line a second at most.
class MapProgress {
 public:
  MapProgress(program::ProgressLine::Mode mode, std::size_t entries, std::size_t landmarks,
              double tolerance);

  // What RunMap is to call on this.
  MapWatch Watch();
  // The last line: the error of the layout written, in full, and of its
  // start; with landmarks, that it is theirs and how many others were placed.
  void End(const scale::MapResult& result);

 private:
  void Iteration(const scale::IterationReport& report);
  void Placed(std::size_t placed);
  double Seconds() const;
  double IterationsLeft(const scale::IterationReport& report) const;

  program::ProgressLine line_;
  bool lines_;
  std::size_t entries_;
  std::size_t landmarks_;
  double tolerance_;
  std::vector<double> times_;     // seconds from begin_ at each iteration
  std::vector<double> stresses_;  // the error after each iteration
  std::chrono::steady_clock::time_point begin_;
  double placingForeseen_ = 0;  // seconds
  double placingBegan_ = -1;    // seconds from begin_; negative before placing
  double shownAt_ = -1;
};

// The progress of placing: entries placed, their rate and, where the inputs'
// sizes are known (totalBytes), the time left from the bytes read. As lines,
// one a second at most.
class PlaceProgress {
 public:
  PlaceProgress(program::ProgressLine::Mode mode, std::optional<std::uint64_t> totalBytes);

  bool enabled() const { return line_.enabled(); }
  void Show(std::size_t placed, std::uint64_t bytesRead);

 private:
  program::ProgressLine line_;
  bool lines_;
  std::optional<std::uint64_t> totalBytes_;
  std::chrono::steady_clock::time_point begin_;
  double shownAt_ = -1;
};

}  // namespace proteome
