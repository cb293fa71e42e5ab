#pragma once

#include <string>
#include <string_view>

namespace interactive {

// text as a JSON string literal, quotes included, safe inside an HTML script
// element: <, > and & are escaped so that no "</script>" or "<!--" can appear,
// as are the line separators U+2028 and U+2029 and every control character.
// Bytes that are not valid UTF-8 become U+FFFD, so the page always parses.
void AppendJsonString(std::string& out, std::string_view text);

// The shortest decimal text that reads back as the same double; "null" for a
// value that is not finite, which JSON cannot hold.
void AppendJsonNumber(std::string& out, double value);

}  // namespace interactive
