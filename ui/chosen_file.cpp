#include "ui/chosen_file.h"

#include <optional>
#include <utility>
#include <vector>

#include "core/fasta_file.h"
#include "files/file_bytes.h"
#include "platform/file_messages.h"

namespace ui {

namespace {

using FileReader = std::optional<std::string> (*)(platform::Shell&, const std::string&,
                                                  std::size_t);

ChosenFile ChooseAndRead(Session& session, std::string& pathBuffer, const std::string& pattern,
                         std::size_t maxBytes, std::span<const platform::FileFilter> more,
                         FileReader read) {
  const std::string previous = pathBuffer;
  pathBuffer = pattern;
  const std::optional<std::string> path = session.shell.OpenFileDialog(pathBuffer, more);
  if (!path) {
    pathBuffer = previous;
    return {ChosenFile::Status::Cancelled, {}, {}};
  }
  std::optional<std::string> bytes = read(session.shell, *path, maxBytes);
  if (!bytes) {
    pathBuffer = previous;
    return {ChosenFile::Status::Failed, *path, {}};
  }
  pathBuffer = *path;
  return {ChosenFile::Status::Read, *path, std::move(*bytes)};
}

std::vector<std::string_view> FastaDialogPatterns() {
  std::vector<std::string_view> patterns(core::kFastaPatterns.begin(), core::kFastaPatterns.end());
  patterns.insert(patterns.end(), core::kGzipFastaPatterns.begin(), core::kGzipFastaPatterns.end());
  return patterns;
}

}  // namespace

ChosenFile ChooseAndReadFile(Session& session, std::string& pathBuffer, const std::string& pattern,
                             std::size_t maxBytes, std::span<const platform::FileFilter> more) {
  return ChooseAndRead(session, pathBuffer, pattern, maxBytes, more, platform::ReadFileOrReport);
}

ChosenFile ChooseAndReadSequenceFile(Session& session) {
  static const platform::FileFilter filters[] = {{"FASTA", FastaDialogPatterns()},
                                                 {"gzip", {"*.seq.gz"}}};
  return ChooseAndRead(session, session.state.data.fileName, "*.seq", files::kMaxTextFileBytes,
                       filters, platform::ReadDecompressedOrReport);
}

}  // namespace ui
