#include <string>

#include "core/results_file.h"
#include "core/sequence_entries.h"
#include "core/sequence_placing.h"
#include "files/file_bytes.h"
#include "files/file_names.h"
#include "platform/file_messages.h"
#include "resources/aminomap/aminomap_resources.h"
#include "text/shown_text.h"
#include "ui/chosen_file.h"
#include "ui/command_groups.h"
#include "ui/format_warning.h"
#include "ui/mapping_run.h"
#include "ui/output_files.h"

namespace ui {

namespace {

constexpr const char* kTooManyInContourMap = "Too many sequences in contour map";
constexpr const char* kResultsCaption = "Results File";

bool ConfirmResultsName(Session& session, const std::string& resultsName) {
  const std::string text =
      "Results of the Projection will be saved to \"" + text::ShownName(resultsName) + "\" file.";
  return session.shell.MessageBox(text, "Please Remember!", platform::MessageButtons::OkCancel,
                                  platform::MessageIcon::None) == platform::Answer::Ok;
}

// Writing the results over the sequence file would destroy the input, so the
// placing is refused before anything is asked or placed.
void ReportResultsOverInput(Session& session, const std::string& resultsName) {
  session.shell.MessageBox(
      "Results of the Projection would be saved to \"" + text::ShownName(resultsName) +
          "\", which is the sequence file itself. Nothing was placed: give "
          "the sequence file another extension, such as .seq.",
      "File Error", platform::MessageButtons::Ok, platform::MessageIcon::Error);
}

// The counter while each sequence's run lasts, and the placed sequence drawn
// at its end.
class PlacingProgress : public core::PlacingObserver {
 public:
  explicit PlacingProgress(Session& session) : session_(session), counter_(session.shell) {}

  void OnIteration(std::int16_t iterationCount) override { counter_.OnIteration(iterationCount); }
  void OnPlaced(const core::ErrorHistory& history) override {
    session_.state.lastRunErrors = history;
    DrawPlacingProgress(session_);
  }

 private:
  Session& session_;
  IterationCounter counter_;
};

// Places each entry of the sequence file's bytes alone into slot n, against
// the map's fixed proteins, and writes one result line per entry. The lines
// are collected and written in one replacing write at the end, so a failed
// write leaves what was on disk as it was. error.txt, which holds the last
// run's errors, is written once, after the last sequence.
Outcome PlaceNewSequences(Session& session, const std::string& bytes) {
  AppState& state = session.state;
  core::DataSet& data = state.data;
  const std::string resultsName = ResultsFilePath(state, data.fileName);
  if (files::IsSameFile(resultsName, data.fileName)) {
    ReportResultsOverInput(session, resultsName);
    return Outcome::Failed;
  }
  if (!ConfirmResultsName(session, resultsName)) return Outcome::Done;
  session.shell.RefreshView();

  Outcome outcome = Outcome::Done;
  std::string results;
  {
    platform::WaitCursor wait(session.shell);
    core::SequenceEntries reader(data.fileName, bytes);
    core::SequencePlacing placing(data, state.settings, state.mapping, state.generator);
    PlacingProgress progress(session);
    core::SequenceEntry entry;
    while (reader.Next(entry)) placing.Place(entry, progress);
    results = placing.results();
    if (placing.placed() > 0) {
      if (const auto error = WriteRunErrors(state)) {
        platform::ReportFileError(session.shell, *error, "write");
        outcome = Outcome::Failed;
      }
    }
  }
  // Slot n holds the last sequence placed, under its own number.
  if (data.placedNumber > 1) --data.placedNumber;
  if (const auto error = files::ReplaceFile(resultsName, results)) {
    platform::ReportFileError(session.shell, *error, "write");
    outcome = Outcome::Failed;
  }
  core::SetShownCount(data);
  if (data.count > core::kMaxProteins)
    session.shell.MessageBox(kTooManyInContourMap, "Error", platform::MessageButtons::Ok,
                             platform::MessageIcon::Error);
  return outcome;
}

// Cancel, and a sequence file that cannot be read, change nothing.
Outcome OpenNewSequencesToProject(Session& session) {
  AppState& state = session.state;
  const ChosenFile file = ChooseAndReadSequenceFile(session);
  if (file.status == ChosenFile::Status::Cancelled) return Outcome::Done;
  if (file.status == ChosenFile::Status::Failed) return Outcome::Failed;
  WarnOfMissingEntryEnds(session, file);
  state.mapping.iterationCount = 0;
  state.data.placingMode = true;
  return PlaceNewSequences(session, file.bytes);
}

std::string LeftOutText(const std::string& path, const core::ProjectedRead& read) {
  std::string message = "Left out of \"" + text::ShownName(path) + "\":";
  if (read.unreadable > 0)
    message += " " + std::to_string(read.unreadable) + " line(s) whose coordinates cannot be read";
  if (read.unreadable > 0 && read.beyondCapacity > 0) message += ",";
  if (read.beyondCapacity > 0)
    message += " " + std::to_string(read.beyondCapacity) + " line(s) beyond the first " +
               std::to_string(core::kProjectedCapacity) + " points";
  return message + ".";
}

// A file without a single readable point is refused and changes nothing;
// otherwise its readable points are shown and one message tells how many
// lines were left out.
Outcome ReadProjectedPoints(Session& session) {
  core::DataSet& data = session.state.data;
  std::string pathBuffer;
  const ChosenFile file = ChooseAndReadFile(session, pathBuffer, "*.txt", files::kMaxTextFileBytes);
  if (file.status == ChosenFile::Status::Cancelled) return Outcome::Done;
  if (file.status == ChosenFile::Status::Failed) return Outcome::Failed;
  const core::ProjectedRead read = core::ReadResultsFile(file.bytes);
  if (read.count == 0) {
    session.shell.MessageBox("\"" + text::ShownName(file.path) +
                                 "\" holds no readable coordinates of projected sequences.",
                             kResultsCaption, platform::MessageButtons::Ok,
                             platform::MessageIcon::Exclamation);
    return Outcome::Failed;
  }
  data.projectedPoints = read.points;
  data.projectedCount = static_cast<std::int16_t>(read.count);
  data.showProjected = true;
  if (read.unreadable > 0 || read.beyondCapacity > 0)
    session.shell.MessageBox(LeftOutText(file.path, read), kResultsCaption,
                             platform::MessageButtons::Ok, platform::MessageIcon::Exclamation);
  return Outcome::Done;
}

// While the points are shown it hides them without asking for a file.
Outcome ShowProjected(Session& session) {
  core::DataSet& data = session.state.data;
  Outcome outcome = Outcome::Done;
  if (data.showProjected) {
    data.showProjected = false;
  } else {
    outcome = ReadProjectedPoints(session);
  }
  session.shell.RefreshView();
  return outcome;
}

Outcome SaveNewSequenceNote(Session& session) {
  session.shell.MessageBox("Save New Seq", "Hello", platform::MessageButtons::Ok,
                           platform::MessageIcon::None);
  return Outcome::Done;
}

}  // namespace

void AddPlacingCommands(CommandTable& table) {
  table[resources::aminomap::kPlaceNewSequences] = OpenNewSequencesToProject;
  table[resources::aminomap::kSaveNewSequenceNote] = SaveNewSequenceNote;
  table[resources::aminomap::kShowProjected] = ShowProjected;
}

}  // namespace ui
