#include <string>

#include "core/fasta_file.h"
#include "core/position_generator.h"
#include "core/sequence_file.h"
#include "resources/aminomap/aminomap_resources.h"
#include "text/shown_text.h"
#include "ui/chosen_file.h"
#include "ui/command_groups.h"

namespace ui {

namespace {

// Names the file and how many of its entries came in: after an append the
// set's first 240 are not the file's.
void ReportTooMany(Session& session, const ChosenFile& file, int start,
                   const core::SequenceReadResult& result) {
  if (!result.tooMany) return;
  const int loaded = session.state.data.count - start;
  session.shell.MessageBox("Too many sequences in \"" + text::ShownName(file.path) +
                               "\": only the first " + std::to_string(loaded) +
                               " of its entries were loaded (a set holds " +
                               std::to_string(core::kMaxProteins) + ").",
                           "Error", platform::MessageButtons::Ok, platform::MessageIcon::Error);
}

// A file that cannot be read leaves everything as it was before the command.
Outcome OpenSequences(Session& session) {
  AppState& state = session.state;
  const ChosenFile file = ChooseAndReadSequenceFile(session);
  if (file.status == ChosenFile::Status::Failed) return Outcome::Failed;
  if (file.status == ChosenFile::Status::Read) {
    state.data.placingMode = false;
    core::ScatterPositions(state.data, state.generator, 0, core::kMaxProteins);
    core::SequenceReadResult result;
    {
      platform::WaitCursor wait(session.shell);
      result = core::ReadSequencesOf(file.path, file.bytes, state.data, 0);
    }
    ReportTooMany(session, file, 0, result);
  }
  state.mapping.error = 0.0L;
  session.shell.RefreshView();
  UpdateTitle(session);
  return Outcome::Done;
}

Outcome AppendSequences(Session& session) {
  AppState& state = session.state;
  const ChosenFile file = ChooseAndReadSequenceFile(session);
  if (file.status == ChosenFile::Status::Failed) return Outcome::Failed;
  if (file.status == ChosenFile::Status::Cancelled) return Outcome::Done;
  core::SequenceReadResult result;
  const int old = state.data.count;
  {
    platform::WaitCursor wait(session.shell);
    result = core::ReadSequencesOf(file.path, file.bytes, state.data, old);
    if (old <= core::kMaxProteins)
      core::ScatterPositions(state.data, state.generator, old, core::kMaxProteins);
  }
  ReportTooMany(session, file, old, result);
  session.shell.RefreshView();
  UpdateTitle(session);
  return Outcome::Done;
}

}  // namespace

void AddSequenceCommands(CommandTable& table) {
  table[resources::aminomap::kOpenSequences] = OpenSequences;
  table[resources::aminomap::kAppendSequences] = AppendSequences;
}

}  // namespace ui
