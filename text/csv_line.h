#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace text {

// The fields of one CSV line (RFC 4180 quoting within the line); nothing when
// a quoted field is not closed or a quote stands inside an unquoted field.
std::optional<std::vector<std::string>> SplitCsvLine(std::string_view line);

// The field without the blanks (spaces and tabs) around it.
std::string_view Trimmed(std::string_view field);

}  // namespace text
