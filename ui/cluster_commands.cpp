#include "platform/shell.h"
#include "resources/aminomap/aminomap_resources.h"
#include "ui/command_groups.h"
#include "ui/protein_classes.h"

namespace ui {

namespace {

platform::DialogValues DialogValuesOf(const ClusterDialogState& dialog) {
  platform::DialogValues values;
  values.checks[resources::kPaintClusterCheckId] = dialog.paintCluster;
  for (int k = 0; k < kClassCount; ++k)
    values.checks[resources::kFirstClassButtonId + k] = dialog.classButtons[k];
  return values;
}

bool Checked(const platform::DialogValues& values, int id) {
  const auto found = values.checks.find(id);
  return found != values.checks.end() && found->second;
}

ClusterDialogState DialogStateOf(const platform::DialogValues& values) {
  ClusterDialogState dialog;
  dialog.paintCluster = Checked(values, resources::kPaintClusterCheckId);
  for (int k = 0; k < kClassCount; ++k)
    dialog.classButtons[k] = Checked(values, resources::kFirstClassButtonId + k);
  return dialog;
}

// The ranges are fixed here, for the count of this moment; loading another
// data set later keeps them.
Outcome PaintCluster(Session& session) {
  AppState& state = session.state;
  platform::DialogValues values = DialogValuesOf(state.clusterDialog);
  if (session.shell.RunDialog(resources::ClusterDialog(), values) != platform::DialogResult::Ok)
    return Outcome::Done;
  state.clusterDialog = DialogStateOf(values);
  session.shell.Beep();
  ClusterSelection& cluster = state.cluster;
  for (int k = 0; k < kClassCount; ++k) {
    if (state.clusterDialog.classButtons[k]) {
      cluster.choice = k + 1;
      break;
    }
  }
  // With no class ever chosen there is nothing to show.
  cluster.shown = state.clusterDialog.paintCluster && cluster.choice != 0;
  if (cluster.choice != 0) {
    const ClassRanges members = ClassMembers(cluster.choice, state.data.shownCount);
    cluster.range1 = members.range1;
    cluster.range2 = members.range2;
  }
  session.shell.RefreshView();
  return Outcome::Done;
}

}  // namespace

void AddClusterCommands(CommandTable& table) { table[resources::kPaintCluster] = PaintCluster; }

}  // namespace ui
