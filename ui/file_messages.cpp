#include "ui/file_messages.h"

namespace ui {

void ReportFileError(Session& session, const core::FileError& error, const char* verb) {
  session.shell.MessageBox(core::DescribeFileError(error, verb), "File Error",
                           platform::MessageButtons::Ok, platform::MessageIcon::Error);
}

}  // namespace ui
