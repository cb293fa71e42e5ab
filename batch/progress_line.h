#pragma once

#include <chrono>
#include <cstddef>
#include <ostream>
#include <string_view>

namespace batch {

// One line on a terminal that a long command rewrites in place to tell how
// far it is; nothing at all when it is not enabled (standard error is no
// terminal), so what scripts capture never holds it. It is rewritten at most
// about ten times a second and erased before any other line is written.
class ProgressLine {
 public:
  ProgressLine(std::ostream& err, bool enabled) : err_(err), enabled_(enabled) {}
  ~ProgressLine() { Clear(); }
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

  bool enabled() const { return enabled_; }
  void Show(std::string_view text);
  void Clear();

 private:
  std::ostream& err_;
  bool enabled_;
  std::size_t shownLength_ = 0;
  std::chrono::steady_clock::time_point shownAt_;
};

}  // namespace batch
