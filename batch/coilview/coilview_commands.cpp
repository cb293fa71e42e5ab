#include "batch/coilview/coilview_commands.h"

#include <string>

#include "batch/coilview/helix_figure.h"
#include "batch/script_figure.h"
#include "batch/script_render.h"
#include "numeric/number_format.h"
#include "resources/coilview/coilview_resources.h"

namespace batch::coilview {

namespace {

namespace ids = resources::coilview;
using Context = batch::ScriptContext<helix::HelixWindow>;
using batch::Arguments;

std::optional<std::string> CheckSettingsArguments(const Arguments& arguments) {
  const std::string& box = arguments[3];
  if (box == "on" || box == "off") return std::nullopt;
  return "settings needs on or off for the check box, not \"" + box + "\"";
}

// The three texts typed into the Settings dialog (each cut to what its edit
// holds), the check box set, and OK: what the dialog refuses, the script
// refuses. A factor the dialog would not take keeps the old one, as there,
// and is warned about.
platform::Outcome Settings(Context& context, const Arguments& arguments) {
  const platform::Outcome outcome =
      batch::RunWithTyping(context, ids::kSettings,
                           {{ids::kIterationsEditId, arguments[0]},
                            {ids::kLearningFactorEditId, arguments[1]},
                            {ids::kMissingPointEditId, arguments[2]}},
                           {{ids::kCreateMissingPointCheckId, arguments[3] == "on"}});
  batch::WarnIfFactorNotTaken(
      context.shell, ids::SettingsTransfer::Template(), ids::kLearningFactorEditId, arguments[1],
      [](std::string_view text) { return numeric::ParseReal6(text).has_value(); },
      numeric::FormatFixed(context.window.settings().learningFactor, 1, 2));
  return outcome;
}

std::string CsvTable(const helix::HelixModel& model) {
  std::string csv = "slot,x,y\n";
  for (int slot = 0; slot < helix::kPointCount; ++slot) {
    const helix::PlanePoint& point = model.position[slot];
    csv += std::to_string(slot) + ',' + numeric::ShortestText(point.x) + ',' +
           numeric::ShortestText(point.y) + '\n';
  }
  return csv;
}

platform::Outcome ExportCsv(Context& context, const Arguments& arguments) {
  return batch::WriteExport(context.shell, context.out, arguments[0],
                            CsvTable(context.window.model()));
}

platform::Outcome Status(Context& context, const Arguments&) {
  const helix::HelixModel& model = context.window.model();
  const helix::MappingSettings& settings = context.window.settings();
  context.out << "error: " << numeric::FormatFixed(model.error, 1, 6) << '\n'
              << "error-exact: " << numeric::ShortestText(model.error) << '\n'
              << "distance-sum: " << numeric::ShortestText(model.distanceSum) << '\n'
              << "active: " << LastActive(settings) + 1 << '\n'
              << "missing: " << (LeavesPointOut(settings) ? "on" : "off") << ' '
              << settings.missingPoint << '\n';
  return platform::Outcome::Done;
}

platform::Outcome Plot(Context& context, const Arguments& arguments) {
  const figure::MapFigureInput input =
      HelixFigureOf(context.window.model(), context.window.settings());
  return batch::SaveFigureFile(
      kProgramName, context.shell, arguments[0],
      [&input](const figure::TextMeasure& measure) { return figure::LayOutMap(input, measure); });
}

}  // namespace

void AddCoilviewCommands(CoilviewCommandTable& table) {
  table.push_back(
      {"settings", "ITERATIONS FACTOR MISSING on|off", 4, Settings, CheckSettingsArguments});
  table.push_back(batch::MenuCommand<helix::HelixWindow>("start", ids::kStartProjection));
  table.push_back(batch::MenuCommand<helix::HelixWindow>("project", ids::kProjectMissingPoint));
  table.push_back({"export-csv", "FILE|-", 1, ExportCsv});
  table.push_back({"status", "", 0, Status});
  table.push_back(batch::RenderCommand<helix::HelixWindow>(kProgramName));
  table.push_back({"plot", "FILE", 1, Plot, batch::PictureNameCheck("plot")});
}

}  // namespace batch::coilview
