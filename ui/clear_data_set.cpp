#include "ui/clear_data_set.h"

#include "core/position_generator.h"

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

}  // namespace ui
