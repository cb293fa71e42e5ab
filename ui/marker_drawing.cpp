#include "ui/marker_drawing.h"

namespace ui {

void DrawMarker(const ViewState& view, const core::ProteinEntry& entry, int colour,
                const MarkerLabel* label, platform::Canvas& canvas) {
  const int x = CanvasX(view, entry.x);
  const int y = CanvasY(view, entry.y);
  const int size = view.markerSize;
  if (!FitsDrawingRange(x - size, y - size, x + size, y + size)) return;
  if (label) canvas.TextOut(x, y + label->drop, label->text);
  canvas.SelectPen(platform::PenSpec::Palette(colour, size));
  canvas.Rectangle(x - size, y - size, x + size, y + size);
  canvas.SelectPen(platform::PenSpec::Default());
}

}  // namespace ui
