#include <string>

#include "core/composition_file.h"
#include "core/position_generator.h"
#include "files/file_bytes.h"
#include "resources/aminomap/aminomap_resources.h"
#include "ui/chosen_file.h"
#include "ui/command_groups.h"
#include "ui/file_messages.h"

namespace ui {

namespace {

// The dialog works on a path buffer of its own: fileName and the title stay.
// Cancel, a file that cannot be read and a file that is refused all leave the
// set as it was. A set loaded is a new map: placing into the old one ends.
Outcome OpenSeqInfo(Session& session) {
  AppState& state = session.state;
  std::string path;
  const ChosenFile file = ChooseAndReadFile(session, path, "*.aac", files::kMaxTextFileBytes);
  if (file.status == ChosenFile::Status::Failed) return Outcome::Failed;
  if (file.status == ChosenFile::Status::Cancelled) return Outcome::Done;
  if (const auto refusal = core::ReadCompositionFile(file.bytes, state.data)) {
    ReportFileError(session, {file.path, *refusal}, "read");
    return Outcome::Failed;
  }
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
