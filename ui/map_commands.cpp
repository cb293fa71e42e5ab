#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "core/contour_map.h"
#include "files/file_bytes.h"
#include "files/file_names.h"
#include "resources/aminomap/aminomap_resources.h"
#include "ui/chosen_file.h"
#include "ui/command_groups.h"
#include "ui/file_messages.h"

namespace ui {

namespace {

constexpr const char* kOverwriteQuestion = " Do you want overwrite existing file ?";

// The listing beside the map just written at mapPath. From here on fileName,
// and so the title, names the listing. A listing that would be the map file
// itself is not written.
Outcome WriteMapListing(Session& session, const std::string& mapPath) {
  core::DataSet& data = session.state.data;
  data.fileName = files::DerivedTextName(data.fileName);
  if (files::IsSameFile(data.fileName, mapPath)) {
    ReportFileError(session, {data.fileName, "the listing would replace the map just written"},
                    "write");
    return Outcome::Failed;
  }
  std::error_code ignored;
  if (std::filesystem::exists(data.fileName, ignored) &&
      session.shell.MessageBox(kOverwriteQuestion, "Caution!", platform::MessageButtons::YesNo,
                               platform::MessageIcon::Exclamation) == platform::Answer::No)
    return Outcome::Done;
  if (const auto error = files::ReplaceFile(data.fileName, core::EncodeMapListing(data))) {
    ReportFileError(session, *error, "write");
    return Outcome::Failed;
  }
  return Outcome::Done;
}

// The map file, then its listing. Cancel, and a map that cannot be written,
// leave fileName and the title as they were, and no listing is written.
Outcome SaveContourMap(Session& session) {
  AppState& state = session.state;
  const std::string previousName = state.data.fileName;
  state.data.fileName = "*.map";
  const std::optional<std::string> path = session.shell.SaveFileDialog(state.data.fileName);
  if (!path) {
    state.data.fileName = previousName;
    return Outcome::Done;
  }
  if (const auto error =
          files::ReplaceFile(*path, core::EncodeContourMap(state.data, state.mapping))) {
    state.data.fileName = previousName;
    ReportFileError(session, *error, "write");
    return Outcome::Failed;
  }
  state.data.fileName = *path;
  const Outcome outcome = WriteMapListing(session, *path);
  UpdateTitle(session);
  return outcome;
}

// Cancel, a file that cannot be read and one that is not a whole map change
// nothing; a map read gives the iteration count it holds.
Outcome OpenContourMap(Session& session) {
  AppState& state = session.state;
  const std::string previousName = state.data.fileName;
  const ChosenFile file =
      ChooseAndReadFile(session, state.data.fileName, "*.map", core::kContourMapBytes);
  if (file.status == ChosenFile::Status::Failed) return Outcome::Failed;
  if (file.status == ChosenFile::Status::Cancelled) return Outcome::Done;
  if (const auto refusal = core::ReadContourMap(file.bytes, state.data, state.mapping)) {
    state.data.fileName = previousName;
    ReportFileError(session, {file.path, *refusal}, "read");
    return Outcome::Failed;
  }
  state.data.shownCount = state.data.count;
  session.shell.RefreshView();
  UpdateTitle(session);
  return Outcome::Done;
}

}  // namespace

void AddMapCommands(CommandTable& table) {
  table[resources::aminomap::kSaveContourMap] = SaveContourMap;
  table[resources::aminomap::kOpenContourMap] = OpenContourMap;
}

}  // namespace ui
