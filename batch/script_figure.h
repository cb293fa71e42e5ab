#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "figure/figure.h"
#include "platform/command_table.h"
#include "platform/shell.h"

namespace batch {

// A figure laid out with the painter's text sizes, into a .png or .svg file
// by the name's extension (checked before the script ran); a file that
// cannot be written is told and fails. The program names the painting
// session.
platform::Outcome SaveFigureFile(
    std::string_view program, platform::Shell& shell, const std::string& path,
    const std::function<figure::Figure(const figure::TextMeasure&)>& layOut);

}  // namespace batch
