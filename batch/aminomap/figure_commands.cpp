#include <optional>
#include <string>

#include "batch/aminomap/aminomap_commands.h"
#include "batch/aminomap/figure_input.h"
#include "batch/aminomap/groups_file.h"
#include "batch/aminomap/metadata_groups.h"
#include "batch/aminomap/page_input.h"
#include "batch/script_figure.h"
#include "figure/error_chart.h"
#include "figure/number_text.h"
#include "files/file_bytes.h"
#include "interactive/map_page.h"
#include "platform/file_messages.h"
#include "text/shown_text.h"

namespace batch::aminomap {

namespace {

// A .png or .svg figure, or the interactive page for a name ending in .html.
std::optional<std::string> CheckPlotName(const Arguments& arguments) {
  if (interactive::IsMapPageName(arguments[0]) || !batch::CheckPictureName("plot", arguments))
    return std::nullopt;
  return "plot needs a FILE ending in .png, .svg or .html, not \"" + text::ShownName(arguments[0]) +
         "\"";
}

ui::Outcome Plot(BatchContext& context, const Arguments& arguments) {
  if (interactive::IsMapPageName(arguments[0])) {
    if (const auto error =
            interactive::WriteMapPage(MapPageOf(context.window.state()), arguments[0])) {
      platform::ReportFileError(context.shell, *error, "write");
      return ui::Outcome::Failed;
    }
    return ui::Outcome::Done;
  }
  const figure::MapFigureInput input = MapFigureOf(context.window.state());
  return batch::SaveFigureFile(
      kProgramName, context.shell, arguments[0],
      [&input](const figure::TextMeasure& measure) { return figure::LayOutMap(input, measure); });
}

std::string ErrorChartTitle(const std::vector<double>& errors) {
  const auto [first, last] = figure::DistinctTexts(errors.front(), errors.back());
  return "Mapping error of the last run: " + std::to_string(errors.size()) +
         (errors.size() == 1 ? " iteration, " : " iterations, ") + first + " before the first, " +
         last + " before the last";
}

// The errors error.txt holds, as they were stored.
ui::Outcome PlotErrors(BatchContext& context, const Arguments& arguments) {
  const core::ErrorHistory& history = context.window.state().lastRunErrors;
  if (history.empty()) {
    context.shell.MessageBox(
        "plot-errors has no errors to draw: no mapping run of one or more iterations has ended",
        kProgramName, platform::MessageButtons::Ok, platform::MessageIcon::Exclamation);
    return ui::Outcome::Failed;
  }
  std::vector<double> errors;
  for (const core::Real6 e : history) errors.push_back(e.value());
  return batch::SaveFigureFile(
      kProgramName, context.shell, arguments[0], [&errors](const figure::TextMeasure& measure) {
        return figure::LayOutErrorChart(errors, ErrorChartTitle(errors), measure);
      });
}

// A file that cannot be read, or any fault in it, keeps the groups as they were.
ui::Outcome Groups(BatchContext& context, const Arguments& arguments) {
  const std::string& path = arguments[0];
  const std::optional<std::string> bytes =
      platform::ReadFileOrReport(context.shell, path, files::kMaxTextFileBytes);
  if (!bytes) return ui::Outcome::Failed;
  ui::AppState& state = context.window.state();
  auto read = ReadGroupsFile(*bytes, state.data);
  if (const auto* fault = std::get_if<std::string>(&read)) {
    context.shell.MessageBox(
        "\"" + text::ShownName(path) + "\", " + *fault + "; the groups stay as they were.",
        "Groups", platform::MessageButtons::Ok, platform::MessageIcon::Exclamation);
    return ui::Outcome::Failed;
  }
  state.proteinGroups = std::get<ui::ProteinGroups>(std::move(read));
  return ui::Outcome::Done;
}

// Like a groups file: any fault keeps the groups as they were. Rows and
// proteins that did not meet are told, and the command is still done.
ui::Outcome Metadata(BatchContext& context, const Arguments& arguments) {
  const std::string& path = arguments[0];
  const std::optional<std::string> bytes =
      platform::ReadFileOrReport(context.shell, path, files::kMaxTextFileBytes);
  if (!bytes) return ui::Outcome::Failed;
  ui::AppState& state = context.window.state();
  auto read = ReadMetadataGroups(*bytes, arguments[1], state.data);
  if (const auto* fault = std::get_if<metadata::MetadataFault>(&read)) {
    const std::string at = fault->line > 0 ? "line " + std::to_string(fault->line) + ": " : "";
    context.shell.MessageBox("\"" + text::ShownName(path) + "\", " + at + fault->reason +
                                 "; the groups stay as they were.",
                             "Metadata", platform::MessageButtons::Ok,
                             platform::MessageIcon::Exclamation);
    return ui::Outcome::Failed;
  }
  MetadataGroups& groups = std::get<MetadataGroups>(read);
  state.proteinGroups = std::move(groups.groups);
  if (!groups.matchMessage.empty())
    context.shell.MessageBox("\"" + text::ShownName(path) + "\": " + groups.matchMessage + ".",
                             "Metadata", platform::MessageButtons::Ok,
                             platform::MessageIcon::Information);
  return ui::Outcome::Done;
}

}  // namespace

void AddFigureCommands(BatchCommandTable& table) {
  table.push_back({"plot", "FILE", 1, Plot, CheckPlotName, {}, batch::FileUse::Writes});
  table.push_back({"groups", "FILE", 1, Groups, {}, {}, batch::FileUse::Reads});
  table.push_back({"metadata", "FILE COLUMN", 2, Metadata, {}, {}, batch::FileUse::Reads});
  table.push_back({"plot-errors",
                   "FILE",
                   1,
                   PlotErrors,
                   batch::PictureNameCheck("plot-errors"),
                   {},
                   batch::FileUse::Writes});
}

}  // namespace batch::aminomap
