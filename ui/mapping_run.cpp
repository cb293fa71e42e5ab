#include "ui/mapping_run.h"

#include <filesystem>

#include "core/error_file.h"
#include "core/numeric.h"
#include "platform/file_messages.h"
#include "resources/aminomap/aminomap_resources.h"
#include "ui/output_files.h"
#include "ui/placing_marks.h"

namespace ui {

void IterationCounter::OnIteration(std::int16_t iterationCount) {
  shell_.SetChildText(resources::aminomap::kIterationBoxId, core::FormatInt(iterationCount, 3));
}

std::optional<files::FileError> WriteRunErrors(const AppState& state) {
  const core::ErrorHistory& history = state.lastRunErrors;
  const int iterations = static_cast<int>(history.size());
  const std::string path = ErrorFilePath(state);
  auto error = core::WriteErrorFile(path, history, iterations);
  if (error) {
    std::error_code ignored;
    error->path = std::filesystem::absolute(path, ignored).string();
  }
  return error;
}

Outcome RunMappingWithProgress(Session& session, const core::RunSlots& slots) {
  AppState& state = session.state;
  IterationCounter counter(session.shell);
  state.lastRunErrors =
      core::RunMapping(state.data, state.settings, state.mapping, state.generator, slots, counter);
  DrawPlacingProgress(session);
  if (const auto error = WriteRunErrors(state)) {
    platform::ReportFileError(session.shell, *error, "write");
    return Outcome::Failed;
  }
  return Outcome::Done;
}

void DrawPlacingProgress(Session& session) {
  AppState& state = session.state;
  if (!state.data.placingMode) return;
  session.shell.DrawNow(
      [&state](platform::Canvas& canvas) { DrawPlacingProgressMarks(state, canvas); });
}

}  // namespace ui
