#include "helix/window/helix_window.h"

#include "helix/helix_mapping.h"
#include "helix/window/helix_painter.h"
#include "helix/window/helix_settings.h"
#include "platform/dialog_transfer.h"
#include "resources/coilview/coilview_resources.h"

namespace helix {

namespace ids = resources::coilview;

HelixWindow::HelixWindow(platform::Shell& shell) : shell_(shell) {
  InitialiseModel(model_);
  commands_[ids::kStartProjection] = [](HelixWindow& window) { return window.StartProjection(); };
  commands_[ids::kProjectMissingPoint] = [](HelixWindow& window) {
    return window.ProjectMissingPoint();
  };
  commands_[ids::kSettings] = [](HelixWindow& window) { return window.EditSettings(); };
}

platform::WindowSpec HelixWindow::Spec() {
  platform::WindowSpec spec;
  spec.applicationName = "RIvoRazu";
  spec.title = "Lumaplot of Helix";
  spec.x = 25;
  spec.y = 15;
  spec.width = 900;
  spec.height = 720;
  spec.menu = &ids::HelixMenu();
  spec.accelerators = &resources::EditAccelerators();
  return spec;
}

void HelixWindow::Paint(platform::Canvas& canvas) {
  PaintHelixView(model_, settings_, view_, pendingMarker_, canvas);
}

void HelixWindow::Command(int id) { Run(id); }

platform::Outcome HelixWindow::Run(int id) { return platform::RunCommand(commands_, id, *this); }

// The starting layout (and the last error) is shown before the computation,
// the result after it.
platform::Outcome HelixWindow::StartProjection() {
  PrepareStart(model_, settings_);
  if (LeavesPointOut(settings_)) shell_.Beep();
  shell_.RefreshView();
  {
    const platform::WaitCursor wait(shell_);
    RunHelixMapping(model_, settings_);
  }
  shell_.RefreshView();
  return platform::Outcome::Done;
}

// All 51 slots take part while the point is placed; only the placed point and
// the error line are drawn again.
platform::Outcome HelixWindow::ProjectMissingPoint() {
  if (settings_.createMissingPoint <= 0) return platform::Outcome::Done;
  const std::int16_t remembered = settings_.createMissingPoint;
  settings_.createMissingPoint = 0;
  {
    const platform::WaitCursor wait(shell_);
    PlaceMissingPoint(model_, settings_);
  }
  DrawProjectedPoint(model_, view_, pendingMarker_, shell_);
  settings_.createMissingPoint = remembered;
  return platform::Outcome::Done;
}

// The new values take effect at the next command or repaint; nothing is
// recomputed or repainted here.
platform::Outcome HelixWindow::EditSettings() {
  resources::coilview::SettingsTransfer record = SettingsProposal(settings_);
  if (platform::ShowDialog(shell_, record) == platform::DialogResult::Ok)
    TakeSettings(settings_, record);
  return platform::Outcome::Done;
}

}  // namespace helix
