#pragma once

#include <chrono>
#include <cstddef>
#include <ostream>
#include <string_view>

namespace program {

// How far a long command is, on standard error. On a terminal it is one line
// rewritten in place, at most about ten times a second, and erased before any
// other line is written, so what scripts capture never holds it. Asked for
// where standard error is no terminal (a log), every report is a line of its
// own. Off, nothing at all.
class ProgressLine {
 public:
  enum class Mode { Off, Rewritten, Lines };

  ProgressLine(std::ostream& err, Mode mode) : err_(err), mode_(mode) {}
  ~ProgressLine() { Clear(); }
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

  bool enabled() const { return mode_ != Mode::Off; }
  void Show(std::string_view text);
  void Clear();

 private:
  std::ostream& err_;
  Mode mode_;
  std::size_t shownLength_ = 0;
  std::chrono::steady_clock::time_point shownAt_;
};

// Rewritten where standard error is a terminal, otherwise Lines if asked for
// (alwaysShown) or Off.
ProgressLine::Mode ProgressModeOf(bool wanted, bool alwaysShown);

}  // namespace program
