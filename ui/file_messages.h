#pragma once

#include "files/file_error.h"
#include "ui/session.h"

namespace ui {

// A message box naming the file and the reason; verb is "read" or "write".
void ReportFileError(Session& session, const files::FileError& error, const char* verb);

}  // namespace ui
