/*
 * Shows a core::FileError in an error box, worded by core::DescribeFileError for the given verb.
 */
#include "platform/file_error_box.h"

namespace platform {

void ShowFileError(Shell& shell, const core::FileError& error, const char* verb) {
  shell.MessageBox(core::DescribeFileError(error, verb), "File Error", MessageButtons::Ok,
                   MessageIcon::Error);
}

}  // namespace platform
