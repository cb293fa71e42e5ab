#include "core/fasta_file.h"
#include "core/file_bytes.h"
#include "core/position_generator.h"
#include "core/sequence_file.h"
#include "resources/aminomap/aminomap_resources.h"
#include "ui/chosen_file.h"
#include "ui/command_groups.h"

namespace ui {

namespace {

constexpr const char* kTooManySequences = "Too many sequences: only the first 240 were loaded.";

ChosenFile AskAndReadSequenceFile(Session& session) {
  static const platform::FileFilter fasta{
      "FASTA", {core::kFastaPatterns.begin(), core::kFastaPatterns.end()}};
  return ChooseAndReadFile(session, session.state.data.fileName, "*.seq", core::kMaxTextFileBytes,
                           {&fasta, 1});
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
      result = core::ReadSequencesOf(file.path, file.bytes, state.data, 0);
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
    result = core::ReadSequencesOf(file.path, file.bytes, state.data, old);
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
