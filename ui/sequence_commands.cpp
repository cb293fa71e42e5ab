#include <string>
#include <variant>

#include "core/file_bytes.h"
#include "core/position_generator.h"
#include "core/sequence_file.h"
#include "resources/aminomap/aminomap_resources.h"
#include "ui/command_groups.h"
#include "ui/file_messages.h"

namespace ui {

namespace {

constexpr const char* kTooManySequences = "Too many sequences: only the first 240 were loaded.";

// What the open dialog and the read gave.
struct ChosenFile {
  enum class Status { Cancelled, Failed, Read } status;
  std::string bytes;
};

// After Cancel, fileName holds the pattern; after a read, the path. A file that
// cannot be read is reported and leaves fileName as it was before the command.
ChosenFile AskAndReadSequenceFile(Session& session) {
  core::DataSet& data = session.state.data;
  const std::string previousName = data.fileName;
  data.fileName = "*.seq";
  const std::optional<std::string> path = session.shell.OpenFileDialog(data.fileName);
  if (!path) return {ChosenFile::Status::Cancelled, {}};
  auto bytes = core::ReadFileBytes(*path);
  if (const auto* error = std::get_if<core::FileError>(&bytes)) {
    data.fileName = previousName;
    ReportFileError(session, *error, "read");
    return {ChosenFile::Status::Failed, {}};
  }
  data.fileName = *path;
  return {ChosenFile::Status::Read, std::get<std::string>(std::move(bytes))};
}

void ReportTooMany(Session& session, const core::SequenceReadResult& result) {
  if (result.tooMany)
    session.shell.MessageBox(kTooManySequences, "Error", platform::MessageButtons::Ok,
                             platform::MessageIcon::Error);
}

// A file that cannot be read leaves everything as it was before the command.
Outcome OpenSequences(Session& session) {
  AppState& state = session.state;
  const ChosenFile file = AskAndReadSequenceFile(session);
  if (file.status == ChosenFile::Status::Failed) return Outcome::Failed;
  if (file.status == ChosenFile::Status::Read) {
    state.data.placingMode = false;
    core::ScatterPositions(state.data, state.generator, 0, core::kMaxProteins);
    core::SequenceReadResult result;
    {
      platform::WaitCursor wait(session.shell);
      result = core::ReadSequenceFile(file.bytes, state.data, 0);
    }
    ReportTooMany(session, result);
  }
  state.mapping.error = 0.0L;
  session.shell.RefreshView();
  UpdateTitle(session);
  return Outcome::Done;
}

Outcome AppendSequences(Session& session) {
  AppState& state = session.state;
  const ChosenFile file = AskAndReadSequenceFile(session);
  if (file.status == ChosenFile::Status::Failed) return Outcome::Failed;
  if (file.status == ChosenFile::Status::Cancelled) return Outcome::Done;
  core::SequenceReadResult result;
  {
    platform::WaitCursor wait(session.shell);
    const int old = state.data.count;
    result = core::ReadSequenceFile(file.bytes, state.data, old);
    if (old <= core::kMaxProteins)
      core::ScatterPositions(state.data, state.generator, old, core::kMaxProteins);
  }
  ReportTooMany(session, result);
  session.shell.RefreshView();
  UpdateTitle(session);
  return Outcome::Done;
}

}  // namespace

void AddSequenceCommands(CommandTable& table) {
  table[resources::kOpenSequences] = OpenSequences;
  table[resources::kAppendSequences] = AppendSequences;
}

}  // namespace ui
