#pragma once

#include <optional>

#include "core/error_history.h"
#include "core/mapping_engine.h"
#include "files/file_error.h"
#include "platform/shell.h"
#include "ui/session.h"

namespace ui {

// Shows the count right-aligned in three characters while the run blocks the
// window.
class IterationCounter : public core::RunObserver {
 public:
  explicit IterationCounter(platform::Shell& shell) : shell_(shell) {}
  void OnIteration(std::int16_t iterationCount) override;

 private:
  platform::Shell& shell_;
};

// One mapping run with its output: the counter in the iteration box after
// every iteration, the placing progress at the end, then error.txt. Failed
// only when error.txt could not be written (the run's result stands).
Outcome RunMappingWithProgress(Session& session, const core::RunSlots& slots);

// error.txt := the errors of the run that ended last; a failure names the
// file by its absolute path.
std::optional<files::FileError> WriteRunErrors(const AppState& state);

// Draws the sequence being placed, straight onto the screen; nothing when
// placingMode is off.
void DrawPlacingProgress(Session& session);

}  // namespace ui
