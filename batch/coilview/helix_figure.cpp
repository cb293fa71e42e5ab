#include "batch/coilview/helix_figure.h"

#include <cmath>
#include <numbers>
#include <string>

#include "figure/group_palette.h"
#include "figure/layout_turn.h"
#include "figure/number_text.h"

namespace batch::coilview {

namespace {

// Helix point i lies at height i * sqrt(2) / 2, whichever slot holds it.
int PointNumberOf(const helix::HelixModel& model, int slot) {
  const double height = static_cast<double>(model.helix[static_cast<std::size_t>(slot)].z);
  return static_cast<int>(std::lround(height * std::numbers::sqrt2));
}

}  // namespace

figure::MapFigureInput HelixFigureOf(const helix::HelixModel& model,
                                     const helix::MappingSettings& settings) {
  figure::MapFigureInput input;
  input.distanceUnit = "of the largest helix distance";
  input.heightFromLayout = true;
  input.groups = {{"helix point", figure::GroupColour(10), figure::MarkerShape::Square},
                  {"left-out point", figure::GroupColour(11), figure::MarkerShape::Diamond}};
  const int lastActive = helix::LastActive(settings);
  for (int slot = 0; slot <= lastActive; ++slot) {
    const helix::PlanePoint& p = model.position[static_cast<std::size_t>(slot)];
    input.points.push_back({static_cast<double>(p.x),
                            static_cast<double>(p.y),
                            std::to_string(PointNumberOf(model, slot)),
                            0,
                            {}});
  }
  std::string leftOut;
  if (helix::LeavesPointOut(settings)) {
    const helix::PlanePoint& p = model.position[helix::kLastSlot];
    const std::string number = std::to_string(PointNumberOf(model, helix::kLastSlot));
    input.points.push_back({static_cast<double>(p.x), static_cast<double>(p.y), number, 1, {}});
    leftOut = ", point " + number + " left out";
  }
  figure::TurnLengthwise(input.points, static_cast<std::size_t>(lastActive) + 1);
  input.title = "Helix of " + std::to_string(helix::kPointCount) + " points" + leftOut +
                ", error " + figure::ValueText(static_cast<double>(model.error));
  return input;
}

}  // namespace batch::coilview
