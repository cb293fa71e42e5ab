#include "platform/file_messages.h"

#include <utility>
#include <variant>

#include "files/file_bytes.h"

namespace platform {

void ReportFileError(Shell& shell, const files::FileError& error, const char* verb) {
  shell.MessageBox(files::DescribeFileError(error, verb), "File Error", MessageButtons::Ok,
                   MessageIcon::Error);
}

std::optional<std::string> ReadFileOrReport(Shell& shell, const std::string& path,
                                            std::size_t maxBytes) {
  auto bytes = files::ReadFileBytes(path, maxBytes);
  if (const auto* error = std::get_if<files::FileError>(&bytes)) {
    ReportFileError(shell, *error, "read");
    return std::nullopt;
  }
  return std::get<std::string>(std::move(bytes));
}

}  // namespace platform
