#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace cli {

// A failed input or output: the file (as the user named it, "-" for the
// standard streams), the line where it went wrong (0 for none) and why.
class InputError : public std::runtime_error {
 public:
  InputError(std::string file, std::size_t line, const std::string& reason);

  const std::string& file() const { return file_; }
  std::size_t line() const { return line_; }

 private:
  std::string file_;
  std::size_t line_;
};

}  // namespace cli
