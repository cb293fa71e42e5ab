/*
 * Reads files for callers that want either the bytes or nothing. Each reader returns a variant of
 * bytes or error; BytesOrReport shows an error through ReportFileError and turns the variant into
 * an optional, so a caller that gets nullopt need not report again.
 */
#include "platform/file_messages.h"

#include <utility>
#include <variant>

#include "files/decompressed_bytes.h"
#include "files/file_bytes.h"

namespace platform {

void ReportFileError(Shell& shell, const files::FileError& error, const char* verb) {
  shell.MessageBox(files::DescribeFileError(error, verb), "File Error", MessageButtons::Ok,
                   MessageIcon::Error);
}

namespace {

std::optional<std::string> BytesOrReport(Shell& shell,
                                         std::variant<std::string, files::FileError> bytes) {
  // Only the error alternative counts as failure: an empty string still comes back as a present
  // value.
  if (const auto* error = std::get_if<files::FileError>(&bytes)) {
    ReportFileError(shell, *error, "read");
    return std::nullopt;
  }
  // Moves the string out, sparing a copy of what may be a large file.
  return std::get<std::string>(std::move(bytes));
}

}  // namespace

std::optional<std::string> ReadFileOrReport(Shell& shell, const std::string& path,
                                            std::size_t maxBytes) {
  return BytesOrReport(shell, files::ReadFileBytes(path, maxBytes));
}

std::optional<std::string> ReadDecompressedOrReport(Shell& shell, const std::string& path,
                                                    std::size_t maxBytes) {
  return BytesOrReport(shell, files::ReadDecompressedBytes(path, maxBytes));
}

}  // namespace platform
