#include "ui/protein_names.h"

#include "core/numeric.h"
#include "platform/dialog_transfer.h"
#include "resources/aminomap/aminomap_dialogs.h"
#include "resources/aminomap/aminomap_resources.h"
#include "ui/command_groups.h"

namespace ui {

namespace {

constexpr std::size_t kNameLineLimit = 18;

// The list is built again from the data set at every opening; only the
// selection of the last OK is kept. Nothing is repainted.
Outcome ProteinNames(Session& session) {
  AppState& state = session.state;
  state.lineList.clear();
  for (int i = 0; i < state.data.count; ++i) state.lineList.insert(NameLine(state.data, i));
  resources::aminomap::NamesTransfer dialog{{state.lineList.begin(), state.lineList.end()},
                                            state.namesSelection};
  if (platform::ShowDialog(session.shell, dialog) == platform::DialogResult::Ok)
    state.namesSelection = dialog.selection;
  return Outcome::Done;
}

}  // namespace

std::string NameLine(const core::DataSet& data, int i) {
  const core::ProteinEntry& protein = data.slots[static_cast<std::size_t>(i)];
  std::string line = core::FormatInt(i + 1, 3) + " - " +
                     core::FormatFixed(protein.composition[core::kResidueCountIndex], 3, 0) +
                     "AA, ";
  if (line.size() < kNameLineLimit) line += protein.name.substr(0, kNameLineLimit - line.size());
  return line + ",    " + core::FormatFixed(protein.x, 1, 3) + ",  " +
         core::FormatFixed(protein.y, 1, 3);
}

void AddProteinNamesCommands(CommandTable& table) {
  table[resources::aminomap::kProteinNames] = ProteinNames;
}

}  // namespace ui
