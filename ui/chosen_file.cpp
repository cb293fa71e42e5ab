#include "ui/chosen_file.h"

#include <optional>
#include <utility>

#include "core/fasta_file.h"
#include "files/file_bytes.h"
#include "platform/file_messages.h"

namespace ui {

ChosenFile ChooseAndReadFile(Session& session, std::string& pathBuffer, const std::string& pattern,
                             std::size_t maxBytes, std::span<const platform::FileFilter> more) {
  const std::string previous = pathBuffer;
  pathBuffer = pattern;
  const std::optional<std::string> path = session.shell.OpenFileDialog(pathBuffer, more);
  if (!path) {
    pathBuffer = previous;
    return {ChosenFile::Status::Cancelled, {}, {}};
  }
  std::optional<std::string> bytes = platform::ReadFileOrReport(session.shell, *path, maxBytes);
  if (!bytes) {
    pathBuffer = previous;
    return {ChosenFile::Status::Failed, *path, {}};
  }
  pathBuffer = *path;
  return {ChosenFile::Status::Read, *path, std::move(*bytes)};
}

ChosenFile ChooseAndReadSequenceFile(Session& session) {
  static const platform::FileFilter fasta{
      "FASTA", {core::kFastaPatterns.begin(), core::kFastaPatterns.end()}};
  return ChooseAndReadFile(session, session.state.data.fileName, "*.seq", files::kMaxTextFileBytes,
                           {&fasta, 1});
}

}  // namespace ui
