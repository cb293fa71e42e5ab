#include "ui/file_messages.h"

namespace ui {

void ReportFileError(Session& session, const files::FileError& error, const char* verb) {
  session.shell.MessageBox(files::DescribeFileError(error, verb), "File Error",
                           platform::MessageButtons::Ok, platform::MessageIcon::Error);
}

}  // namespace ui
