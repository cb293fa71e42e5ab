#include "platform/dialog_transfer.h"
#include "resources/aminomap/aminomap_resources.h"
#include "ui/command_groups.h"
#include "ui/protein_classes.h"

namespace ui {

namespace {

// The ranges are fixed here, for the count of this moment; loading another
// data set later keeps them.
Outcome PaintCluster(Session& session) {
  AppState& state = session.state;
  if (platform::ShowDialog(session.shell, state.clusterDialog) != platform::DialogResult::Ok)
    return Outcome::Done;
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

void AddClusterCommands(CommandTable& table) {
  table[resources::aminomap::kPaintCluster] = PaintCluster;
}

}  // namespace ui
