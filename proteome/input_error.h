#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace proteome {

// A file as messages name it: "standard input" for "-", otherwise its name
// shown as text.
std::string ShownInput(const std::string& file);

// What went wrong: a file that could not be read or written (the system's
// reason), or what a file holds.
enum class InputErrorKind { Content, Unreadable, Unwritable };

// A failed input or output: the file (as the user named it, "-" for the
// standard streams), the line where it went wrong (0 for none) and why.
class InputError : public std::runtime_error {
 public:
  InputError(std::string file, std::size_t line, const std::string& reason,
             InputErrorKind kind = InputErrorKind::Content);
  // "cannot read: REASON", "cannot write: REASON".
  static InputError Unreadable(std::string file, std::size_t line, const std::string& reason);
  static InputError Unwritable(std::string file, const std::string& reason);

  const std::string& file() const { return file_; }
  std::size_t line() const { return line_; }
  InputErrorKind kind() const { return kind_; }

 private:
  std::string file_;
  std::size_t line_;
  InputErrorKind kind_;
};

// Standard output whose reader has gone (EPIPE, as after "| head -1"): a
// failed write like any other, which a program may end on quietly as the
// tools that SIGPIPE ends do.
class ClosedStandardOutput : public InputError {
 public:
  explicit ClosedStandardOutput(const std::string& reason)
      : InputError(Unwritable("standard output", reason)) {}
};

}  // namespace proteome
