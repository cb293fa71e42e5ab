/*
 * Turns the reports of a map run, and the counts of a placing run, into text for one progress line
 * on standard error. In a map run, Watch hands out the callbacks: a reported iteration adds its
 * time and error to two parallel lists, the errors give a forecast of the iterations left, and
 * where there are landmarks the foreseen placing time is added to the estimate. Placed then
 * measures its own rate from the call with 0, and End replaces the progress line with a closing
 * summary.
 */
#include "proteome/run_progress.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <string>

namespace proteome {

namespace {

using Mode = program::ProgressLine::Mode;

// The gains of this many iterations tell how fast they shrink.
constexpr std::size_t kGainWindow = 4;
constexpr double kLogInterval = 1;  // seconds between lines placing shows in a log

// Tenths of a second where a whole second would say little.
std::string TimeLeft(double seconds) {
  char text[40];
  std::snprintf(text, sizeof text, seconds < 10 ? "%.1f s" : "%.0f s", seconds);
  return text;
}

}  // namespace

MapProgress::MapProgress(Mode mode, std::size_t entries, std::size_t landmarks, double tolerance)
    : line_(std::cerr, mode),
      lines_(mode == Mode::Lines),
      entries_(entries),
      landmarks_(landmarks),
      tolerance_(tolerance),
      begin_(std::chrono::steady_clock::now()) {
  if (landmarks_ < entries_) line_.Show("choosing landmarks");
}

// The callbacks hold this object's address, so it must stay alive and in place while the run may
// call them. Without an enabled line the watch is empty, and no times or errors are gathered.
MapWatch MapProgress::Watch() {
  if (!line_.enabled()) return {};
  return {[this](const scale::IterationReport& report) { Iteration(report); },
          [this](std::size_t placed) { Placed(placed); },
          [this](double seconds) { placingForeseen_ = seconds; }};
}

double MapProgress::Seconds() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin_).count();
}

// Takes the gains as a geometric series: the fourth root of the newest gain over the one four
// iterations earlier is the shrink per iteration. Gains of 0.0016 and then 0.0001 give 0.5; a
// tolerance of 0.00001 then needs log 0.1 / log 0.5 = 3.3, so 4 more iterations.
double MapProgress::IterationsLeft(const scale::IterationReport& report) const {
  const double most = report.iterations - report.iteration;
  const std::size_t count = stresses_.size();
  // The older gain reads the error six places from the end, so fewer than six errors allow no
  // forecast.
  if (count < kGainWindow + 2) return most;
  const auto gain = [&](std::size_t k) {
    return (stresses_[k - 1] - stresses_[k]) / stresses_[k - 1];
  };
  const double last = gain(count - 1);
  const double shrink = std::pow(last / gain(count - 1 - kGainWindow), 1.0 / kGainWindow);
  // Written as negations so that a NaN, such as the root of a negative ratio, also falls back to
  // the full count.
  if (!(last > 0) || !(shrink > 0 && shrink < 1)) return most;
  if (last < tolerance_) return 0;
  return std::min(most, std::ceil(std::log(tolerance_ / last) / std::log(shrink)));
}

void MapProgress::Iteration(const scale::IterationReport& report) {
  const double seconds = Seconds();
  times_.push_back(seconds);
  stresses_.push_back(report.stress);
  // The first iteration carries the start's costs; the others are alike.
  const double perIteration =
      times_.size() < 2 ? seconds : (seconds - times_.front()) / (times_.size() - 1);
  const double mapLeft = perIteration * IterationsLeft(report);
  char text[200];
  if (landmarks_ == entries_) {
    std::snprintf(text, sizeof text, "iteration %d of %d, error %.9g, at most %.0f s left",
                  report.iteration, report.iterations, report.stress,
                  seconds / report.iteration * (report.iterations - report.iteration));
  } else {
    const double placingLeft = placingForeseen_;
    std::snprintf(text, sizeof text,
                  "mapping %zu landmarks: iteration %d of %d, error %.9g, about %s left",
                  landmarks_, report.iteration, report.iterations, report.stress,
                  TimeLeft(mapLeft + placingLeft).c_str());
  }
  line_.Show(text);
}

void MapProgress::Placed(std::size_t placed) {
  const double seconds = Seconds();
  // The call with 0 starts the clock for the rate, so it has to come before the others.
  if (placed == 0) placingBegan_ = seconds;
  const std::size_t others = entries_ - landmarks_;
  // The call that completes the placing is let through, so a log still gets its last count.
  if (lines_ && placed < others && shownAt_ >= 0 && seconds - shownAt_ < kLogInterval) return;
  shownAt_ = seconds;
  const double rate = placed / std::max(seconds - placingBegan_, 1e-9);
  char text[200];
  if (placed == 0) {
    std::snprintf(text, sizeof text, "placing the other %zu entries: 0/%zu", others, others);
  } else {
    std::snprintf(text, sizeof text,
                  "placing the other %zu entries: %zu/%zu, %.0f entries/s, about %s left", others,
                  placed, others, rate, TimeLeft((others - placed) / rate).c_str());
  }
  line_.Show(text);
}

void MapProgress::End(const scale::MapResult& result) {
  if (!line_.enabled()) return;
  line_.Clear();
  char text[240];
  if (landmarks_ == entries_) {
    std::snprintf(text, sizeof text, "error %.17g after %d iterations, from %.17g\n", result.stress,
                  result.iterations, result.startStress);
  } else {
    std::snprintf(text, sizeof text,
                  "error %.17g of the %zu landmarks after %d iterations, from %.17g; %zu entries "
                  "placed\n",
                  result.stress, landmarks_, result.iterations, result.startStress,
                  entries_ - landmarks_);
  }
  std::cerr << text << std::flush;
}

PlaceProgress::PlaceProgress(Mode mode, std::optional<std::uint64_t> totalBytes)
    : line_(std::cerr, mode),
      lines_(mode == Mode::Lines),
      totalBytes_(totalBytes),
      begin_(std::chrono::steady_clock::now()) {}

void PlaceProgress::Show(std::size_t placed, std::uint64_t bytesRead) {
  if (!line_.enabled()) return;
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - begin_).count();
  if (lines_ && shownAt_ >= 0 && seconds - shownAt_ < kLogInterval) return;
  shownAt_ = seconds;
  const double rate = placed / std::max(seconds, 1e-9);
  char text[200];
  const int length =
      std::snprintf(text, sizeof text, "placed %zu entries, %.0f entries/s", placed, rate);
  // Ten seconds for 200 of 1000 bytes leave 10 * 800 / 200 = 40 s. The bounds keep out a division
  // by zero and an unsigned difference that would wrap.
  if (totalBytes_ && bytesRead > 0 && bytesRead <= *totalBytes_) {
    const double left = seconds * static_cast<double>(*totalBytes_ - bytesRead) / bytesRead;
    std::snprintf(text + length, sizeof text - length, ", about %s left", TimeLeft(left).c_str());
  }
  line_.Show(text);
}

}  // namespace proteome
