#pragma once

#include <string>

#include "ui/app_state.h"

namespace ui {

// The file every run rewrites.
inline constexpr const char* kErrorFileName = "error.txt";

// Where the files the commands name by themselves go. Without an output
// folder, error.txt goes to the current directory and a results file beside
// its sequence file; with one, both go into that folder, the results file
// under the name it would have had beside the sequence file.
std::string ErrorFilePath(const AppState& state);
std::string ResultsFilePath(const AppState& state, const std::string& sequenceFile);

}  // namespace ui
