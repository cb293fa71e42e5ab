#pragma once

#include <string_view>

namespace headers {

// Space and tab part the words of a header line (and of the name line of
// the program's own sequence format).
constexpr bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The first word of text, after any blanks before it.
constexpr std::string_view FirstWord(std::string_view text) {
  std::size_t from = 0;
  while (from < text.size() && IsBlank(text[from])) ++from;
  std::size_t to = from;
  while (to < text.size() && !IsBlank(text[to])) ++to;
  return text.substr(from, to - from);
}

}  // namespace headers
