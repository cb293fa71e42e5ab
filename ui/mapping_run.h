#pragma once

#include <optional>

#include "core/mapping_engine.h"
#include "files/file_error.h"
#include "ui/session.h"

namespace ui {

// The file every run rewrites, in the current directory.
inline constexpr const char* kErrorFileName = "error.txt";

// One mapping run with its output: the counter in the iteration box after
// every iteration, the placing progress at the end, then error.txt. The
// caller has set the normalising sum for count. Failed only when error.txt
// could not be written (the run's result stands).
Outcome RunMappingWithProgress(Session& session, int first, int count,
                               core::StartPosition start = core::StartPosition::Fresh);

// The same run, giving back a failure to write error.txt (named by its
// absolute path) instead of reporting it.
std::optional<files::FileError> RunMappingUnreported(
    Session& session, int first, int count, core::StartPosition start = core::StartPosition::Fresh);

// Draws the sequence being placed, straight onto the screen; nothing when
// placingMode is off.
void DrawPlacingProgress(Session& session);

}  // namespace ui
