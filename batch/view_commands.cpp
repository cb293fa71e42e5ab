/*
 * Defines the script commands that change or show the view and appends them to the command table.
 * Those that open a dialog run the same menu command as the window, with the dialog's answers
 * prepared beforehand. Names and render instead read the window's state after the fact, one into
 * the output stream and the other into a picture file.
 */
#include "batch/batch_command.h"
#include "render/client_picture.h"
#include "resources/aminomap_dialogs.h"
#include "ui/command_ids.h"
#include "ui/protein_classes.h"

namespace batch {

namespace {

constexpr std::string_view kBatchCaption = "aminomap-batch";

std::optional<std::string> CheckClusterArguments(const Arguments& arguments) {
  const std::string& show = arguments[0];
  const std::string& choice = arguments[1];
  const bool showKnown = show == "on" || show == "off";
  // The length test comes first, so choice[0] exists and "12" is refused. With four classes the
  // upper bound is '5', which lets '1' to '4' pass.
  const bool choiceKnown =
      choice.size() == 1 && choice[0] >= '1' && choice[0] < '1' + ui::kClassCount;
  if (showKnown && choiceKnown) return std::nullopt;
  return "cluster needs on or off and a CLASS from 1 to 4, not \"" + show + " " + choice + "\"";
}

// The Paint Cluster dialog: the check box, the class's radio button, OK.
ui::Outcome Cluster(BatchContext& context, const Arguments& arguments) {
  // Relies on CheckClusterArguments having passed: whatever is not "on" is taken as "off", and the
  // class must be one digit. Class "3" gives the first button's id plus 2.
  const bool show = arguments[0] == "on";
  const int button = resources::kFirstClassButtonId + (arguments[1][0] - '1');
  // The answer has to be queued before Run, which opens the dialog that takes it. The values are
  // captured by copy.
  context.shell.QueueDialog([show, button](platform::DialogValues& values) {
    values.checks[resources::kPaintClusterCheckId] = show;
    // Sets every button of the group, so exactly one ends up checked whichever was checked before.
    for (int k = 0; k < ui::kClassCount; ++k)
      values.checks[resources::kFirstClassButtonId + k] =
          resources::kFirstClassButtonId + k == button;
  });
  const ui::Outcome outcome = context.window.Run(ui::kPaintCluster);
  // An answer the dialog did not take must not stay queued, or a later command's dialog would
  // receive it.
  context.shell.DropQueuedAnswers();
  return outcome;
}

// The Protein Names list as the dialog shows it, one line each.
ui::Outcome Names(BatchContext& context, const Arguments&) {
  const ui::Outcome outcome = context.window.Run(ui::kProteinNames);
  for (const std::string& line : context.window.state().lineList) context.out << line << '\n';
  return outcome;
}

// The protein number typed into the Center Projection dialog and OK.
ui::Outcome Centre(BatchContext& context, const Arguments& arguments) {
  return RunWithTyping(context, ui::kCentre, {{resources::kCentreEditId, arguments[0]}});
}

// What the client area shows now, at the current scroll position, painted
// as the window paints it.
ui::Outcome Render(BatchContext& context, const Arguments& arguments) {
  const std::string& path = arguments[0];
  const std::optional<render::PictureFormat> format = render::PictureFormatOf(path);
  // The table entry for render has no argument check, so a wrong extension is found only when the
  // step runs, after earlier steps have taken effect.
  if (!format) {
    context.shell.MessageBox("render needs a FILE ending in .png or .svg, not \"" + path + "\"",
                             kBatchCaption, platform::MessageButtons::Ok,
                             platform::MessageIcon::Exclamation);
    return ui::Outcome::Failed;
  }
  const platform::WindowSpec spec = ui::MainWindow::Spec();
  const render::ClientArea area{context.shell.Client(), context.shell.Scroll(), spec.scrollUnit,
                                spec.child};
  const auto childText = [&context, id = spec.child.id] { return context.shell.childText(id); };
  if (const auto error =
          render::SaveClientPicture(path, *format, area, context.window, childText)) {
    return ReportWriteFailure(context, *error);
  }
  return ui::Outcome::Done;
}

}  // namespace

void AddViewCommands(BatchCommandTable& table) {
  table.push_back(MenuCommand("zoom", ui::kZoom));
  table.push_back(MenuCommand("annotate", ui::kAnnotation));
  // The last field is the argument check, which only this entry supplies.
  table.push_back({"cluster", "on|off CLASS", 2, Cluster, CheckClusterArguments});
  table.push_back({"names", "", 0, Names});
  table.push_back({"centre", "N", 1, Centre});
  table.push_back({"render", "FILE", 1, Render});
}

}  // namespace batch
