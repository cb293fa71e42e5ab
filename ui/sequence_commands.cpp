#include <string>
#include <variant>

#include "core/file_bytes.h"
#include "core/position_generator.h"
#include "core/sequence_file.h"
#include "ui/command_groups.h"
#include "ui/command_ids.h"
#include "ui/file_messages.h"

namespace ui {

namespace {

constexpr const char* kTooManySequences = "Too many sequences: only the first 240 were loaded.";

// The file's bytes after the open dialog, or nothing on Cancel or failure
// (the failure has been reported). fileName holds the pattern or the path.
std::optional<std::string> AskAndReadSequenceFile(Session& session, bool& failed) {
  core::DataSet& data = session.state.data;
  data.fileName = "*.seq";
  const std::optional<std::string> path = session.shell.OpenFileDialog(data.fileName);
  if (!path) return std::nullopt;
  auto bytes = core::ReadFileBytes(*path);
  if (const auto* error = std::get_if<core::FileError>(&bytes)) {
    ReportFileError(session, *error, "read");
    failed = true;
    return std::nullopt;
  }
  data.fileName = *path;
  return std::get<std::string>(std::move(bytes));
}

void ReportTooMany(Session& session, const core::SequenceReadResult& result) {
  if (result.tooMany)
    session.shell.MessageBox(kTooManySequences, "Error", platform::MessageButtons::Ok,
                             platform::MessageIcon::Error);
}

// A file that cannot be read leaves everything as it was before the command,
// the file name included.
Outcome OpenSequences(Session& session) {
  AppState& state = session.state;
  const std::string previousName = state.data.fileName;
  bool failed = false;
  const std::optional<std::string> bytes = AskAndReadSequenceFile(session, failed);
  if (failed) {
    state.data.fileName = previousName;
    return Outcome::Failed;
  }
  if (bytes) {
    state.data.placingMode = false;
    core::ScatterPositions(state.data, state.generator, 0, core::kMaxProteins);
    platform::WaitCursor wait(session.shell);
    ReportTooMany(session, core::ReadSequenceFile(*bytes, state.data, 0));
  }
  state.mapping.error = 0.0L;
  session.shell.RefreshView();
  UpdateTitle(session);
  return Outcome::Done;
}

Outcome AppendSequences(Session& session) {
  AppState& state = session.state;
  const std::string previousName = state.data.fileName;
  bool failed = false;
  const std::optional<std::string> bytes = AskAndReadSequenceFile(session, failed);
  if (failed) state.data.fileName = previousName;
  if (!bytes) return failed ? Outcome::Failed : Outcome::Done;
  {
    platform::WaitCursor wait(session.shell);
    const int old = state.data.count;
    const core::SequenceReadResult result = core::ReadSequenceFile(*bytes, state.data, old);
    if (old <= core::kMaxProteins)
      core::ScatterPositions(state.data, state.generator, old, core::kMaxProteins);
    ReportTooMany(session, result);
  }
  session.shell.RefreshView();
  UpdateTitle(session);
  return Outcome::Done;
}

}  // namespace

void AddSequenceCommands(CommandTable& table) {
  table[kOpenSequences] = OpenSequences;
  table[kAppendSequences] = AppendSequences;
}

}  // namespace ui
