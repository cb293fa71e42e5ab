#pragma once

#include <string>
#include <string_view>

namespace text {

// Valid UTF-8 text to set among other text, such as a name before its count:
// unchanged unless it holds a bidirectional control (U+061C, U+200E, U+200F,
// U+202A to U+202E, U+2066 to U+2069); then wrapped in U+2068 (first strong
// isolate) and U+2069 (pop directional isolate), with the text's own
// isolates closed and the pops that close none of them dropped, so that
// nothing in it reorders the text around it.
std::string BidiIsolated(std::string_view utf8);

}  // namespace text
