#include "core/position_generator.h"
#include "resources/aminomap/aminomap_resources.h"
#include "ui/command_groups.h"
#include "ui/mapping_run.h"

namespace ui {

namespace {

// While new sequences are being placed, Continue carries on placing the last
// one from where it lies, against the fixed map: no protein of the map moves.
Outcome ContinueMapping(Session& session) {
  AppState& state = session.state;
  const int count = state.data.count;
  Outcome outcome;
  {
    platform::WaitCursor wait(session.shell);
    outcome = RunMappingWithProgress(
        session, state.data.placingMode
                     ? core::RunSlots::Placing(count, core::StartPosition::Current)
                     : core::RunSlots::WholeSet(count));
  }
  session.shell.RefreshView();
  session.shell.Beep();
  return outcome;
}

Outcome RestartMapping(Session& session) {
  AppState& state = session.state;
  const int count = state.data.count;
  state.mapping.iterationCount = 0;
  state.lastCentred = 0;
  core::ScatterPositions(state.data, state.generator, 0, count);
  session.shell.RefreshView();
  Outcome outcome;
  {
    platform::WaitCursor wait(session.shell);
    outcome = RunMappingWithProgress(session, core::RunSlots::WholeSet(count));
  }
  session.shell.RefreshView();
  return outcome;
}

}  // namespace

void AddMappingCommands(CommandTable& table) {
  table[resources::aminomap::kContinue] = ContinueMapping;
  table[resources::aminomap::kRestart] = RestartMapping;
}

}  // namespace ui
