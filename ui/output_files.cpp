#include "ui/output_files.h"

#include <filesystem>

#include "core/results_file.h"

namespace ui {

std::string ErrorFilePath(const AppState& state) {
  if (state.outputFolder.empty()) return kErrorFileName;
  return (std::filesystem::path(state.outputFolder) / kErrorFileName).string();
}

std::string ResultsFilePath(const AppState& state, const std::string& sequenceFile) {
  if (state.outputFolder.empty()) return core::ResultsFileName(sequenceFile);
  const std::string name = std::filesystem::path(sequenceFile).filename().string();
  return (std::filesystem::path(state.outputFolder) / core::ResultsFileName(name)).string();
}

}  // namespace ui
