#pragma once

namespace interactive {

// The page's style sheet and its script, written into every page. The script
// reads the map from the JSON in the element "map-data".
extern const char* const kPageStyle;
extern const char* const kPageScript;

}  // namespace interactive
