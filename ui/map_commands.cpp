#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "core/contour_map.h"
#include "files/file_bytes.h"
#include "files/file_names.h"
#include "platform/file_messages.h"
#include "resources/aminomap/aminomap_resources.h"
#include "text/shown_text.h"
#include "ui/chosen_file.h"
#include "ui/command_groups.h"

namespace ui {

namespace {

constexpr const char* kOverwriteQuestion = " Do you want overwrite existing file ?";

bool Exists(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::exists(path, ignored);
}

// A folder or a device as the target is no map to lose; its write is
// refused or goes to the device as it is.
bool IsExistingFile(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::is_regular_file(path, ignored);
}

bool AnsweredYes(Session& session, const std::string& question) {
  return session.shell.MessageBox(question, "Caution!", platform::MessageButtons::YesNo,
                                  platform::MessageIcon::Exclamation) == platform::Answer::Yes;
}

// Both questions come before anything is written, so No to either leaves the
// map and its listing on disk in step.
bool ConfirmReplacing(Session& session, const std::string& mapPath,
                      const std::string& listingPath) {
  if (IsExistingFile(mapPath) &&
      !AnsweredYes(session, "\"" + text::ShownName(mapPath) +
                                "\" already exists. Do you want to replace it?"))
    return false;
  return files::IsSameFile(listingPath, mapPath) || !Exists(listingPath) ||
         AnsweredYes(session, kOverwriteQuestion);
}

// The map file, then its listing beside it, from which on fileName, and so
// the title, names the listing. A listing that would be the map file itself
// is not written. Cancel, No to replacing either file, and a map that cannot
// be written leave fileName and the title as they were, and write nothing
// more.
Outcome SaveContourMap(Session& session) {
  AppState& state = session.state;
  const std::string previousName = state.data.fileName;
  state.data.fileName = "*.map";
  const std::optional<std::string> path = session.shell.SaveFileDialog(state.data.fileName);
  state.data.fileName = previousName;
  if (!path) return Outcome::Done;
  const std::string listing = files::DerivedTextName(*path);
  if (!ConfirmReplacing(session, *path, listing)) return Outcome::Done;
  if (const auto error =
          files::ReplaceFile(*path, core::EncodeContourMap(state.data, state.mapping))) {
    platform::ReportFileError(session.shell, *error, "write");
    return Outcome::Failed;
  }
  state.data.fileName = listing;
  Outcome outcome = Outcome::Done;
  if (files::IsSameFile(listing, *path)) {
    platform::ReportFileError(session.shell,
                              {listing, "the listing would replace the map just written"}, "write");
    outcome = Outcome::Failed;
  } else if (const auto error = files::ReplaceFile(listing, core::EncodeMapListing(state.data))) {
    platform::ReportFileError(session.shell, *error, "write");
    outcome = Outcome::Failed;
  }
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
    platform::ReportFileError(session.shell, {file.path, *refusal}, "read");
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
