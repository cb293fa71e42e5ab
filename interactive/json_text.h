#pragma once

#include <string>
#include <string_view>

namespace interactive {

// text as a JSON string literal, quotes included, safe inside an HTML script
// element: <, > and & are escaped so that no "</script>" or "<!--" can appear,
// as are the line separators U+2028 and U+2029, every control character and
// the bidirectional controls (U+061C, U+200E, U+200F, U+202A to U+202E,
// U+2066 to U+2069), so that the page's source shows its text in order.
// Bytes that are not valid UTF-8 become U+FFFD, so the page always parses.
void AppendJsonString(std::string& out, std::string_view text);

// The shortest decimal text that reads back as the same double; "null" for a
// value that is not finite, which JSON cannot hold.
void AppendJsonNumber(std::string& out, double value);

}  // namespace interactive
