#include "program/standard_options.h"

#include <cerrno>
#include <cstring>

#include "program/version.h"

namespace program {

std::string VersionLine(std::string_view name) {
  return std::string(name) + " " + std::string(kVersion) + "\n";
}

std::optional<int> AnswerHelpOrVersion(std::string_view name, std::string_view help,
                                       const std::vector<std::string>& arguments, std::ostream& out,
                                       std::ostream& err) {
  for (const std::string& argument : arguments) {
    if (argument != "--help" && argument != "--version") continue;
    errno = 0;
    if (argument == "--help") {
      out << help;
    } else {
      out << VersionLine(name);
    }
    if (out.flush()) return 0;
    err << name << ": cannot write to standard output"
        << (errno != 0 ? std::string(": ") + std::strerror(errno) : std::string()) << "\n";
    return 1;
  }
  return std::nullopt;
}

}  // namespace program
