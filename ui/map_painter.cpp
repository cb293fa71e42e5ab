#include "ui/map_painter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "core/numeric.h"
#include "platform/palette.h"
#include "resources/aminomap/aminomap_resources.h"
#include "ui/cluster_display.h"
#include "ui/marker_drawing.h"
#include "ui/placing_marks.h"
#include "ui/protein_classes.h"
#include "ui/status_lines.h"
#include "ui/view_state.h"

namespace ui {

namespace {

void PaintStatusLines(AppState& state, platform::Canvas& canvas) {
  const std::array<StatusLine, 4> lines = StatusLines(state);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    canvas.TextOut(lines[i].x, lines[i].y, lines[i].text);
    state.placedOnScreen.statusLines[i] = lines[i].text;
  }
}

int RoundedCoordinate(core::Extended value) { return static_cast<int>(std::nearbyint(value)); }

// The unit square and, inside it, the square from 0.25 to 0.75; default pen,
// white fill.
void PaintFrame(const ViewState& view, platform::Canvas& canvas) {
  const int x = view.originX;
  const int y = view.originY;
  const core::Extended scale = view.scale;
  canvas.Rectangle(x, y, x + view.scale, y - view.scale);
  canvas.Rectangle(RoundedCoordinate(x + scale / 4), RoundedCoordinate(y - scale / 4),
                   RoundedCoordinate(x + 3 * scale / 4), RoundedCoordinate(y - 3 * scale / 4));
}

void PaintProteins(const AppState& state, platform::Canvas& canvas) {
  const int n = state.data.shownCount;
  for (int slot = 0; slot < n; ++slot) {
    const MarkerLabel label{core::FormatInt(slot + 1, 0), 2};
    DrawMarker(state.view, state.data.slots[slot], MarkerColour(slot, n),
               state.view.annotate ? &label : nullptr, canvas);
  }
}

void PaintProjected(const AppState& state, platform::Canvas& canvas) {
  constexpr int kRadius = 5;
  const int count = std::clamp<int>(state.data.projectedCount, 0, core::kProjectedCapacity);
  for (int j = 0; j < count; ++j) {
    const core::PlanePoint& point = state.data.projectedPoints[j];
    const int x = CanvasX(state.view, point.x);
    const int y = CanvasY(state.view, point.y);
    if (!FitsDrawingRange(x - kRadius, y - kRadius, x + kRadius, y + kRadius)) continue;
    canvas.SelectPen(platform::PenSpec::Palette(platform::kBlack, 3));
    canvas.Ellipse(x - kRadius, y - kRadius, x + kRadius, y + kRadius);
    canvas.SelectPen(platform::PenSpec::Default());
    if (state.view.annotate) canvas.TextOut(x, y, core::FormatInt(j + 1, 0));
  }
}

}  // namespace

void PaintMap(Session& session, platform::Canvas& canvas) {
  AppState& state = session.state;
  const std::string iterations = core::FormatInt(state.mapping.iterationCount, 0);
  session.shell.SetChildText(resources::aminomap::kIterationBoxId, iterations);
  PaintStatusLines(state, canvas);
  PaintFrame(state.view, canvas);
  if (state.cluster.shown) {
    ComputeClusterMedian(state.data, state.cluster);
    canvas.TextOut(20, 40, core::FormatSci(state.cluster.median, 23) + " - Cluster");
    PaintClusterDiscs(state.data, state.cluster, state.view, canvas);
  }
  PaintProteins(state, canvas);
  if (state.data.showProjected) PaintProjected(state, canvas);
  if (state.data.placingMode) {
    PaintPlacedSequence(state, canvas);
  } else {
    state.placedOnScreen.pictureMarker.reset();
  }
}

}  // namespace ui
