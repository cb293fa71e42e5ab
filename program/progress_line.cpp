#include "program/progress_line.h"

#include <unistd.h>

#include <string>

namespace program {

namespace {

constexpr std::chrono::milliseconds kInterval{100};

}  // namespace

// Blanks, not terminal escapes, cover what a shorter text leaves of the old
// one: every terminal understands a carriage return and a blank.
void ProgressLine::Show(std::string_view text) {
  if (mode_ == Mode::Off) return;
  if (mode_ == Mode::Lines) {
    err_ << text << '\n';
    err_.flush();
    return;
  }
  const auto now = std::chrono::steady_clock::now();
  if (shownLength_ > 0 && now - shownAt_ < kInterval) return;
  err_ << '\r' << text;
  if (text.size() < shownLength_) err_ << std::string(shownLength_ - text.size(), ' ');
  err_.flush();
  shownLength_ = text.size() > shownLength_ ? text.size() : shownLength_;
  shownAt_ = now;
}

void ProgressLine::Clear() {
  if (shownLength_ == 0) return;
  err_ << '\r' << std::string(shownLength_, ' ') << '\r';
  err_.flush();
  shownLength_ = 0;
}

ProgressLine::Mode ProgressModeOf(bool wanted, bool alwaysShown) {
  if (!wanted) return ProgressLine::Mode::Off;
  if (::isatty(2) == 1) return ProgressLine::Mode::Rewritten;
  return alwaysShown ? ProgressLine::Mode::Lines : ProgressLine::Mode::Off;
}

}  // namespace program
