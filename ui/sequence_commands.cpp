#include <string>

#include "core/fasta_file.h"
#include "core/position_generator.h"
#include "core/sequence_entries.h"
#include "core/sequence_file.h"
#include "resources/aminomap/aminomap_resources.h"
#include "text/shown_text.h"
#include "ui/chosen_file.h"
#include "ui/command_groups.h"
#include "ui/format_warning.h"

namespace ui {

namespace {

// Names the file and how many of its entries came in: after an append the
// set's first 240 are not the file's.
void ReportTooMany(Session& session, const ChosenFile& file, int start,
                   const core::SequenceReadResult& result) {
  if (!result.tooMany) return;
  const int loaded = session.state.data.count - start;
  const std::string what =
      loaded == 0 ? "none of its entries was loaded"
                  : "only the first " + std::to_string(loaded) + " of its entries were loaded";
  session.shell.MessageBox("Too many sequences in \"" + text::ShownName(file.path) + "\": " + what +
                               " (a set holds " + std::to_string(core::kMaxProteins) + ").",
                           "Error", platform::MessageButtons::Ok, platform::MessageIcon::Error);
}

// A file in which no entry is found (a compressed or binary file, a text
// without headers) would empty the set or add nothing without a word: it is
// refused, naming the file, and the set and fileName stay as they were.
bool RefuseWithoutEntries(Session& session, const ChosenFile& file,
                          const std::string& previousName) {
  if (core::HoldsSequenceEntries(file.path, file.bytes)) return false;
  session.state.data.fileName = previousName;
  const bool fasta = core::GrammarOf(file.path) == core::SequenceGrammar::Fasta;
  session.shell.MessageBox(
      "\"" + text::ShownName(file.path) + "\" holds no sequence entries (" +
          (fasta ? "no line begins with \">\"" : "no line before its last holds \">\"") +
          "); the set stays as it was.",
      "File Error", platform::MessageButtons::Ok, platform::MessageIcon::Error);
  return true;
}

// Cancel, and a file that cannot be read, leave everything as it was before
// the command.
Outcome OpenSequences(Session& session) {
  AppState& state = session.state;
  const std::string previousName = state.data.fileName;
  const ChosenFile file = ChooseAndReadSequenceFile(session);
  if (file.status == ChosenFile::Status::Failed) return Outcome::Failed;
  if (file.status == ChosenFile::Status::Cancelled) return Outcome::Done;
  if (RefuseWithoutEntries(session, file, previousName)) return Outcome::Failed;
  WarnOfMissingEntryEnds(session, file);
  state.data.placingMode = false;
  core::ScatterPositions(state.data, state.generator, 0, core::kMaxProteins);
  core::SequenceReadResult result;
  {
    platform::WaitCursor wait(session.shell);
    result = core::ReadSequencesOf(file.path, file.bytes, state.data, 0);
  }
  ReportTooMany(session, file, 0, result);
  state.mapping.error = 0.0L;
  session.shell.RefreshView();
  UpdateTitle(session);
  return Outcome::Done;
}

Outcome AppendSequences(Session& session) {
  AppState& state = session.state;
  const std::string previousName = state.data.fileName;
  const ChosenFile file = ChooseAndReadSequenceFile(session);
  if (file.status == ChosenFile::Status::Failed) return Outcome::Failed;
  if (file.status == ChosenFile::Status::Cancelled) return Outcome::Done;
  if (RefuseWithoutEntries(session, file, previousName)) return Outcome::Failed;
  WarnOfMissingEntryEnds(session, file);
  // The appended entries take the slot a placed sequence was in: placing into
  // the map before them ends, and the next run maps the whole set.
  state.data.placingMode = false;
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
