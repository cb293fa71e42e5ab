/*
 * Builds the text of an InputError at construction, in the form name:12: reason, without the
 * number when the line is 0.
 */
#include "cli/input_error.h"

#include "text/shown_text.h"

namespace cli {

namespace {

std::string Message(const std::string& file, std::size_t line, const std::string& reason) {
  const std::string shown = file == "-" ? "standard input" : text::ShownName(file);
  return shown + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": " + reason;
}

}  // namespace

// The base class is initialised before the members, so Message reads file before it is moved from.
InputError::InputError(std::string file, std::size_t line, const std::string& reason)
    : std::runtime_error(Message(file, line, reason)), file_(std::move(file)), line_(line) {}

}  // namespace cli
