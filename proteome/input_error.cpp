/*
 * Puts the file's shown name, the line and the reason into one message when an error is built, and
 * keeps the file, line and kind beside it for callers to ask for.
 */
#include "proteome/input_error.h"

#include "text/shown_text.h"

namespace proteome {

namespace {

std::string Message(const std::string& file, std::size_t line, const std::string& reason) {
  return ShownInput(file) + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": " + reason;
}

}  // namespace

std::string ShownInput(const std::string& file) {
  return file == "-" ? "standard input" : text::ShownName(file);
}

// The base class is initialised before the members, so the message is made from file before file
// is moved away.
InputError::InputError(std::string file, std::size_t line, const std::string& reason,
                       InputErrorKind kind)
    : std::runtime_error(Message(file, line, reason)),
      file_(std::move(file)),
      line_(line),
      kind_(kind) {}

InputError InputError::Unreadable(std::string file, std::size_t line, const std::string& reason) {
  return InputError(std::move(file), line, "cannot read: " + reason, InputErrorKind::Unreadable);
}

InputError InputError::Unwritable(std::string file, const std::string& reason) {
  return InputError(std::move(file), 0, "cannot write: " + reason, InputErrorKind::Unwritable);
}

}  // namespace proteome
