#include "batch/aminomap/figure_input.h"

#include <array>
#include <filesystem>
#include <map>

#include "figure/group_palette.h"
#include "figure/number_text.h"
#include "figure/sequential_palette.h"
#include "platform/palette.h"
#include "text/bidi_isolation.h"
#include "text/shown_text.h"
#include "ui/protein_classes.h"

namespace batch::aminomap {

namespace {

figure::Rgb PaletteColour(int index) {
  const platform::Rgb rgb = platform::kSystemPalette[static_cast<std::size_t>(index)];
  return {rgb.red, rgb.green, rgb.blue};
}

struct ClassGroup {
  int paletteIndex;  // the window's colour, which tells the class of a slot
  const char* name;
};

// The class table in legend order; the last two hold the slots of no class
// in the layout for other counts. The figure gives group k the groups'
// colour k, which colour-blind readers can tell apart.
constexpr std::array<ClassGroup, 6> kClassGroups{{
    {platform::kRed, "alpha"},
    {platform::kMagenta, "beta"},
    {platform::kBlue, "alpha+beta"},
    {platform::kGreen, "alpha/beta"},
    {platform::kDarkYellow, "no class (121-129)"},
    {platform::kDarkCyan, "no class (194 on)"},
}};

std::string LabelOf(const core::ProteinEntry& entry, int number) {
  return entry.name.empty() ? std::to_string(number) : text::ShownName(entry.name);
}

// The proteins coloured by their place on the scale, those without one grey.
void AddScaledProteins(const ui::AppState& state, const ui::ProteinGroups::Scale& scale,
                       const std::string& noneName, figure::MapFigureInput& input) {
  input.groups.push_back({text::ShownName(scale.name), figure::SequentialColour(0.5)});
  input.groups.push_back({noneName, figure::kNoGroupColour});
  input.colourBar = figure::ColourBar{"", scale.low, scale.high};
  for (int slot = 0; slot < state.data.shownCount; ++slot) {
    const core::ProteinEntry& entry = state.data.slots[static_cast<std::size_t>(slot)];
    const auto found = scale.shadeOf.find(entry.name);
    figure::MapPoint point{entry.x.value(), entry.y.value(), LabelOf(entry, slot + 1), 1, {}};
    if (found != scale.shadeOf.end()) {
      point.group = 0;
      point.colour = figure::SequentialColour(found->second);
    }
    input.points.push_back(point);
  }
}

// Class groups by slot, or the protein groups by name.
void AddProteins(const ui::AppState& state, figure::MapFigureInput& input) {
  const int n = state.data.shownCount;
  const ui::ProteinGroups& groups = state.proteinGroups;
  if (groups.scale) {
    AddScaledProteins(state, *groups.scale, groups.noneName, input);
    return;
  }
  if (groups.groupOf.empty()) {
    for (std::size_t g = 0; g < kClassGroups.size(); ++g)
      input.groups.push_back({kClassGroups[g].name, figure::GroupColour(g)});
  } else {
    for (std::size_t g = 0; g < groups.names.size(); ++g)
      input.groups.push_back({text::ShownName(groups.names[g]), figure::GroupColour(g)});
    input.groups.push_back({groups.noneName, figure::kNoGroupColour});
  }
  for (int slot = 0; slot < n; ++slot) {
    const core::ProteinEntry& entry = state.data.slots[static_cast<std::size_t>(slot)];
    int group = 0;
    if (groups.groupOf.empty()) {
      const int colour = ui::MarkerColour(slot, n);
      while (kClassGroups[static_cast<std::size_t>(group)].paletteIndex != colour) ++group;
    } else {
      const auto found = groups.groupOf.find(entry.name);
      group = found == groups.groupOf.end() ? static_cast<int>(groups.names.size()) : found->second;
    }
    input.points.push_back({entry.x.value(), entry.y.value(), LabelOf(entry, slot + 1), group, {}});
  }
}

}  // namespace

std::string MapTitle(const ui::AppState& state) {
  const std::string file = std::filesystem::path(state.data.fileName).filename().string();
  const int n = state.data.shownCount;
  return text::BidiIsolated(text::ShownName(file.empty() ? "(no file)" : file)) + ": " +
         std::to_string(n) + (n == 1 ? " protein, " : " proteins, ") +
         std::to_string(state.mapping.iterationCount) + " iterations, error " +
         figure::ValueText(state.mapping.error.value());
}

figure::MapFigureInput MapFigureOf(const ui::AppState& state) {
  figure::MapFigureInput input;
  input.title = MapTitle(state);
  input.distanceUnit = "composition distance";
  input.heightFromLayout = true;
  AddProteins(state, input);
  const core::DataSet& data = state.data;
  if (data.showProjected) {
    const int group = static_cast<int>(input.groups.size());
    input.groups.push_back({"results points", figure::kBlack, figure::MarkerShape::Circle});
    for (int j = 0; j < data.projectedCount; ++j) {
      const core::PlanePoint& p = data.projectedPoints[static_cast<std::size_t>(j)];
      input.points.push_back({p.x.value(), p.y.value(), std::to_string(j + 1), group, {}});
    }
  }
  if (data.placingMode) {
    const int group = static_cast<int>(input.groups.size());
    input.groups.push_back(
        {"placed sequence", PaletteColour(platform::kDarkRed), figure::MarkerShape::Diamond});
    const core::ProteinEntry& placed = data.slots[static_cast<std::size_t>(data.shownCount)];
    input.points.push_back({placed.x.value(),
                            placed.y.value(),
                            std::to_string(data.placedNumber) +
                                (placed.name.empty() ? "" : " " + text::ShownName(placed.name)),
                            group,
                            {}});
  }
  return input;
}

}  // namespace batch::aminomap
