#include "core/position_generator.h"
#include "resources/aminomap_resources.h"
#include "ui/clear_data_set.h"
#include "ui/command_groups.h"
#include "ui/command_ids.h"

namespace ui {

void ClearDataSet(Session& session) {
  AppState& state = session.state;
  state.mapping.iterationCount = 0;
  state.mapping.error = 0.0L;
  state.mapping.previousError = 0.0L;
  state.cluster.shown = false;
  state.data.showProjected = false;
  state.data.placingMode = false;
  state.view.annotate = true;
  state.data.shownCount = 0;
  state.data.count = 0;
  core::ScatterPositions(state.data, state.generator, 0, core::kMaxProteins);
  session.shell.RefreshView();
}

void AddWindowCommands(CommandTable& table) {
  table[kNew] = [](Session& session) {
    ClearDataSet(session);
    return Outcome::Done;
  };
  table[kAbout] = [](Session& session) {
    platform::DialogValues values;
    session.shell.RunDialog(resources::AboutBox(), values);
    return Outcome::Done;
  };
  table[kSilent] = [](Session&) { return Outcome::Done; };
  table[kExit] = [](Session& session) {
    session.shell.Close();
    return Outcome::Done;
  };
}

}  // namespace ui
