#pragma once

namespace interactive {

// The page's style sheet and its script, written into every page: the bytes
// of page_style.css and page_script.js, compiled in by the build
// (cmake/embedded_files.cmake). The script reads the map from the JSON in the
// element "map-data".
extern const char* const kPageStyle;
extern const char* const kPageScript;

}  // namespace interactive
