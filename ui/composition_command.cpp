#include <string>
#include <vector>

#include "core/composition_file.h"
#include "core/numeric.h"
#include "core/position_generator.h"
#include "files/file_bytes.h"
#include "platform/file_messages.h"
#include "resources/aminomap/aminomap_resources.h"
#include "text/shown_text.h"
#include "ui/chosen_file.h"
#include "ui/command_groups.h"

namespace ui {

namespace {

// Such values are kept as every stored value is, at the largest magnitude,
// but the file did not say that: the user is told, as a learning factor too
// large to store is warned about.
void WarnOfValuesBeyondRange(Session& session, const std::string& path,
                             const std::vector<core::ValueBeyondRange>& values) {
  if (values.empty()) return;
  const core::ValueBeyondRange& first = values.front();
  const std::string more =
      values.size() == 1 ? " is" : " and " + std::to_string(values.size() - 1) + " more are";
  std::string largest = core::FormatSci(core::Real6::kLargest, 20);
  largest.erase(0, largest.find_first_not_of(' '));
  session.shell.MessageBox(
      "\"" + text::ShownName(path) + "\": the value \"" + text::ShownName(first.text) +
          "\" on line " + std::to_string(first.line) + more +
          " too large to store; each is kept at the largest magnitude, " + largest +
          ", with its sign.",
      "Warning", platform::MessageButtons::Ok, platform::MessageIcon::Exclamation);
}

// The dialog works on a path buffer of its own: fileName and the title stay.
// Cancel, a file that cannot be read and a file that is refused all leave the
// set as it was. A set loaded is a new map: placing into the old one ends.
Outcome OpenSeqInfo(Session& session) {
  AppState& state = session.state;
  std::string path;
  const ChosenFile file = ChooseAndReadFile(session, path, "*.aac", files::kMaxTextFileBytes);
  if (file.status == ChosenFile::Status::Failed) return Outcome::Failed;
  if (file.status == ChosenFile::Status::Cancelled) return Outcome::Done;
  std::vector<core::ValueBeyondRange> beyondRange;
  if (const auto refusal = core::ReadCompositionFile(file.bytes, state.data, &beyondRange)) {
    platform::ReportFileError(session.shell, {file.path, *refusal}, "read");
    return Outcome::Failed;
  }
  WarnOfValuesBeyondRange(session, file.path, beyondRange);
  state.data.placingMode = false;
  core::ScatterPositions(state.data, state.generator, 0, core::kMaxProteins);
  session.shell.RefreshView();
  return Outcome::Done;
}

}  // namespace

void AddCompositionCommands(CommandTable& table) {
  table[resources::aminomap::kOpenSeqInfo] = OpenSeqInfo;
}

}  // namespace ui
