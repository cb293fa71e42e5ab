#include <map>
#include <utility>

#include "batch/aminomap/aminomap_commands.h"
#include "resources/aminomap/aminomap_dialogs.h"
#include "resources/aminomap/aminomap_resources.h"
#include "text/shown_text.h"
#include "ui/protein_classes.h"
#include "ui/protein_names.h"

namespace batch::aminomap {

namespace {

std::optional<std::string> CheckClusterArguments(const Arguments& arguments) {
  const std::string& show = arguments[0];
  const std::string& choice = arguments[1];
  const bool showKnown = show == "on" || show == "off";
  const bool choiceKnown =
      choice.size() == 1 && choice[0] >= '1' && choice[0] < '1' + ui::kClassCount;
  if (showKnown && choiceKnown) return std::nullopt;
  return "cluster needs on or off and a CLASS from 1 to 4, not \"" +
         text::ShownName(show + " " + choice) + "\"";
}

// The Paint Cluster dialog: the check box, the class's radio button, OK.
ui::Outcome Cluster(BatchContext& context, const Arguments& arguments) {
  const bool show = arguments[0] == "on";
  const int button = resources::aminomap::kFirstClassButtonId + (arguments[1][0] - '1');
  std::map<int, bool> checks{{resources::aminomap::kPaintClusterCheckId, show}};
  for (int k = 0; k < ui::kClassCount; ++k)
    checks[resources::aminomap::kFirstClassButtonId + k] =
        resources::aminomap::kFirstClassButtonId + k == button;
  return batch::RunWithTyping(context, resources::aminomap::kPaintCluster, {}, std::move(checks));
}

// The Protein Names list as the dialog shows it, one line each; with --full
// each line is followed by a tab and the protein's full identifier, which
// the name may cut. The list's byte order is the proteins' order.
ui::Outcome Names(BatchContext& context, const Arguments& arguments) {
  const ui::Outcome outcome = context.window.Run(resources::aminomap::kProteinNames);
  const ui::AppState& state = context.window.state();
  if (arguments.empty()) {
    for (const std::string& line : state.lineList) context.out << line << '\n';
    return outcome;
  }
  for (int i = 0; i < state.data.count; ++i)
    context.out << ui::NameLine(state.data, i) << '\t'
                << text::ShownName(state.data.slots[static_cast<std::size_t>(i)].identifier)
                << '\n';
  return outcome;
}

// The protein number typed into the Center Projection dialog and OK.
ui::Outcome Centre(BatchContext& context, const Arguments& arguments) {
  return batch::RunWithTyping(context, resources::aminomap::kCentre,
                              {{resources::aminomap::kCentreEditId, arguments[0]}});
}

}  // namespace

void AddViewCommands(BatchCommandTable& table) {
  table.push_back(MenuCommand("zoom", resources::aminomap::kZoom));
  table.push_back(MenuCommand("annotate", resources::aminomap::kAnnotation));
  table.push_back({"cluster", "on|off CLASS", 2, Cluster, CheckClusterArguments});
  table.push_back({"names", "[--full]", 0, Names, {}, "--full"});
  table.push_back({"centre", "N", 1, Centre});
  table.push_back(batch::RenderCommand<ui::MainWindow>(kProgramName));
}

}  // namespace batch::aminomap
