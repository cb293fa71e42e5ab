#include "ui/main_window.h"

#include "core/data_set.h"
#include "resources/aminomap/aminomap_resources.h"
#include "text/shown_text.h"
#include "ui/command_groups.h"
#include "ui/map_painter.h"

namespace ui {

MainWindow::MainWindow(platform::Shell& shell) : shell_(shell), session_{state_, shell_} {
  // Every field of AppState starts at its start-up value; what is left is the
  // one scatter of all slots.
  core::ScatterPositions(state_.data, state_.generator, 0, core::kMaxProteins);
  AddWindowCommands(commands_);
  AddSequenceCommands(commands_);
  AddMapCommands(commands_);
  AddCompositionCommands(commands_);
  AddMappingCommands(commands_);
  AddPlacingCommands(commands_);
  AddViewCommands(commands_);
  AddClusterCommands(commands_);
  AddClipboardCommands(commands_);
  AddSettingsCommands(commands_);
  AddProteinNamesCommands(commands_);
  AddCentreCommands(commands_);
}

platform::WindowSpec MainWindow::Spec() {
  platform::WindowSpec spec;
  spec.applicationName = "RIvoRazu";
  spec.title = "Lumaplot 7";
  spec.x = 25;
  spec.y = 30;
  spec.width = 800;
  spec.height = 700;
  spec.menu = &resources::aminomap::AminomapMenu();
  spec.accelerators = &resources::EditAccelerators();
  spec.icon = &resources::aminomap::ProgramIcon();
  spec.dialogIcons = {&resources::aminomap::ProgramIcon()};
  spec.child = platform::ChildText{resources::aminomap::kIterationBoxId, "0", 10, 10, 40, 20};
  return spec;
}

void MainWindow::Paint(platform::Canvas& canvas) { PaintMap(session_, canvas); }

void MainWindow::Command(int id) { Run(id); }

Outcome MainWindow::Run(int id) { return platform::RunCommand(commands_, id, session_); }

void UpdateTitle(Session& session) {
  session.shell.SetTitle("Lumaplot - [" + text::ShownName(session.state.data.fileName) + "]");
}

}  // namespace ui
