#include "ui/centre_projection.h"

#include "core/numeric.h"
#include "platform/dialog_transfer.h"
#include "resources/aminomap/aminomap_dialogs.h"
#include "resources/aminomap/aminomap_resources.h"
#include "ui/command_groups.h"

namespace ui {

namespace {

// OK repaints also for 0, which moves nothing; Cancel neither moves nor
// repaints.
Outcome CentreProjection(Session& session) {
  AppState& state = session.state;
  resources::aminomap::CentreTransfer dialog;
  dialog.protein = core::FormatInt(state.lastCentred, 0);
  dialog.count = state.data.count;
  if (platform::ShowDialog(session.shell, dialog) != platform::DialogResult::Ok)
    return Outcome::Done;
  state.lastCentred = static_cast<std::int16_t>(dialog.proteinRead);  // 0..count
  if (state.lastCentred > 0) CentreOn(state.data, state.lastCentred);
  session.shell.RefreshView();
  return Outcome::Done;
}

}  // namespace

void CentreOn(core::DataSet& data, int n) {
  const core::ProteinEntry& centre = data.slots[static_cast<std::size_t>(n - 1)];
  const core::Extended dx = centre.x - 0.5L;
  const core::Extended dy = centre.y - 0.5L;
  for (int i = 0; i < core::kMaxProteins; ++i) {
    core::ProteinEntry& slot = data.slots[static_cast<std::size_t>(i)];
    slot.x = slot.x - dx;
    slot.y = slot.y - dy;
  }
}

void AddCentreCommands(CommandTable& table) {
  table[resources::aminomap::kCentre] = CentreProjection;
}

}  // namespace ui
