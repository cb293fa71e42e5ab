#pragma once

#include "core/file_error.h"
#include "ui/session.h"

namespace ui {

// A message box naming the file and the reason; verb is "read" or "write".
void ReportFileError(Session& session, const core::FileError& error, const char* verb);

}  // namespace ui
