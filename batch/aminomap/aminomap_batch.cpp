#include "batch/aminomap/aminomap_batch.h"

#include <filesystem>
#include <system_error>

#include "batch/aminomap/aminomap_commands.h"
#include "batch/script_driver.h"
#include "text/shown_text.h"

namespace batch::aminomap {

namespace {

constexpr std::string_view kOutputDir = "--output-dir";

const BatchCommandTable& Commands() {
  static const BatchCommandTable table = [] {
    BatchCommandTable commands;
    AddDataSetCommands(commands);
    AddMappingCommands(commands);
    AddPlacingCommands(commands);
    AddViewCommands(commands);
    AddFigureCommands(commands);
    return commands;
  }();
  return table;
}

// The folder must be there before anything runs: a run of many iterations
// would otherwise end in a file that cannot be written.
std::optional<std::string> CheckOutputFolder(const std::string& folder) {
  if (folder.empty()) return std::string(kOutputDir) + " needs a folder, not an empty name";
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(folder, error);
  if (std::filesystem::is_directory(status)) return std::nullopt;
  const std::string reason = std::filesystem::exists(status)
                                 ? std::make_error_code(std::errc::not_a_directory).message()
                                 : error.message();
  return std::string(kOutputDir) + " \"" + text::ShownName(folder) + "\" cannot be used: " + reason;
}

const BatchProgram& Program() {
  static const BatchProgram program{
      kProgramName,
      "Runs aminomap's menu commands without a window: one session from the start-up state,\n"
      "the commands in the order given, each file dialog answered by the command's FILE.",
      {{"-o", kOutputDir, "DIR",
        "write error.txt and the results files of place into the folder DIR, which must\n"
        "      exist (without it: error.txt into the current directory, a results file\n"
        "      beside its sequence file)",
        CheckOutputFolder}}};
  return program;
}

}  // namespace

int RunBatch(const std::vector<std::string>& words, std::ostream& out, std::ostream& err,
             bool showProgress) {
  SessionSetup<ui::MainWindow> setup;
  setup.showProgress = showProgress;
  setup.prepare = [](ui::MainWindow& window, const Script& script) {
    if (const auto folder = script.values.find(kOutputDir); folder != script.values.end())
      window.state().outputFolder = folder->second;
  };
  return batch::RunScriptedSession(Program(), ui::MainWindow::Spec(), Commands(), words, out, err,
                                   setup);
}

}  // namespace batch::aminomap
