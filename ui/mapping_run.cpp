#include "ui/mapping_run.h"

#include <filesystem>

#include "core/error_file.h"
#include "core/numeric.h"
#include "platform/file_messages.h"
#include "resources/aminomap/aminomap_resources.h"
#include "ui/placing_marks.h"

namespace ui {

namespace {

// Shows the count right-aligned in three characters while the run blocks the
// window.
class IterationCounter : public core::RunObserver {
 public:
  explicit IterationCounter(platform::Shell& shell) : shell_(shell) {}
  void OnIteration(std::int16_t iterationCount) override {
    shell_.SetChildText(resources::aminomap::kIterationBoxId, core::FormatInt(iterationCount, 3));
  }

 private:
  platform::Shell& shell_;
};

}  // namespace

std::optional<files::FileError> RunMappingUnreported(Session& session, int first, int count,
                                                     core::StartPosition start) {
  AppState& state = session.state;
  IterationCounter counter(session.shell);
  const core::ErrorHistory history = core::RunMapping(
      state.data, state.settings, state.mapping, state.generator, first, count, counter, start);
  state.lastRunErrors = history;
  DrawPlacingProgress(session);
  const int iterations = static_cast<int>(history.size());
  auto error = core::WriteErrorFile(kErrorFileName, history, iterations);
  if (error) {
    std::error_code ignored;
    error->path = std::filesystem::absolute(kErrorFileName, ignored).string();
  }
  return error;
}

Outcome RunMappingWithProgress(Session& session, int first, int count, core::StartPosition start) {
  if (const auto error = RunMappingUnreported(session, first, count, start)) {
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
