#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace text {

// What a quote inside an unquoted field is: a refusal (tables, as RFC 4180
// has it), or a character of the field (the window program's groups files).
enum class BareQuotes { Refused, Kept };

// The fields of one CSV line (RFC 4180 quoting within the line); nothing when
// a quoted field is not closed or runs on into other text, or where a quote
// stands inside an unquoted field that bareQuotes refuses.
std::optional<std::vector<std::string>> SplitCsvLine(std::string_view line,
                                                     BareQuotes bareQuotes = BareQuotes::Refused);

// A field as this dialect writes it: in double quotes, with its quotes
// doubled, when it holds a comma, a quote, a line end or spaces at either end.
std::string CsvField(std::string_view text);

// The field without the blanks (spaces and tabs) around it.
std::string_view Trimmed(std::string_view field);

}  // namespace text
