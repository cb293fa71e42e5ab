#pragma once

#include "core/file_error.h"
#include "platform/shell.h"

namespace platform {

// The message box naming the file and the reason; verb is "read" or "write".
void ShowFileError(Shell& shell, const core::FileError& error, const char* verb);

}  // namespace platform
