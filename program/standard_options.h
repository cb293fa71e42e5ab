#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace program {

// "NAME VERSION", the line --version prints.
std::string VersionLine(std::string_view name);

// A program whose command line has no other words of its own (a window, whose
// remaining words go to Qt): when any argument is --help or --version, the
// first of them is answered on out (help, or the version line) and the exit
// status is returned: 0, or 1 with a message on err when out cannot take the
// text. Otherwise nothing, and the program starts as usual.
std::optional<int> AnswerHelpOrVersion(std::string_view name, std::string_view help,
                                       const std::vector<std::string>& arguments, std::ostream& out,
                                       std::ostream& err);

}  // namespace program
