#include <optional>
#include <string>

#include "batch/aminomap/aminomap_commands.h"
#include "batch/aminomap/figure_input.h"
#include "batch/aminomap/groups_file.h"
#include "figure/error_chart.h"
#include "files/file_bytes.h"
#include "platform/file_messages.h"
#include "render/figure/figure_picture.h"
#include "render/gui_session.h"
#include "text/shown_text.h"

namespace batch::aminomap {

namespace {

ui::Outcome SaveFigure(BatchContext& context, const std::string& path,
                       const figure::Figure& figure) {
  if (const auto error =
          render::SaveFigurePicture(kProgramName, path, *render::PictureFormatOf(path), figure)) {
    platform::ReportFileError(context.shell, *error, "write");
    return ui::Outcome::Failed;
  }
  return ui::Outcome::Done;
}

ui::Outcome Plot(BatchContext& context, const Arguments& arguments) {
  render::EnsureGuiApplication(kProgramName);
  const figure::Figure figure =
      figure::LayOutMap(MapFigureOf(context.window.state()), render::MeasureFigureText);
  return SaveFigure(context, arguments[0], figure);
}

std::string ErrorChartTitle(const std::vector<double>& errors) {
  return "Mapping error of the last run: " + std::to_string(errors.size()) +
         (errors.size() == 1 ? " iteration, " : " iterations, ") +
         figure::TickText(errors.front()) + " before the first, " +
         figure::TickText(errors.back()) + " before the last";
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
  render::EnsureGuiApplication(kProgramName);
  return SaveFigure(
      context, arguments[0],
      figure::LayOutErrorChart(errors, ErrorChartTitle(errors), render::MeasureFigureText));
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

}  // namespace

void AddFigureCommands(BatchCommandTable& table) {
  table.push_back({"plot", "FILE", 1, Plot, batch::PictureNameCheck("plot")});
  table.push_back({"groups", "FILE", 1, Groups});
  table.push_back({"plot-errors", "FILE", 1, PlotErrors, batch::PictureNameCheck("plot-errors")});
}

}  // namespace batch::aminomap
