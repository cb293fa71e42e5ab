#include "ui/marker_drawing.h"

namespace ui {

std::optional<CanvasPoint> DrawMarker(const ViewState& view, const core::ProteinEntry& entry,
                                      int colour, const MarkerLabel* label,
                                      platform::Canvas& canvas) {
  const int x = CanvasX(view, entry.x);
  const int y = CanvasY(view, entry.y);
  const int size = view.markerSize;
  if (!FitsDrawingRange(x - size, y - size, x + size, y + size)) return std::nullopt;
  if (label) canvas.TextOut(x, y + label->drop, label->text);
  canvas.SelectPen(platform::PenSpec::Palette(colour, size));
  canvas.Rectangle(x - size, y - size, x + size, y + size);
  canvas.SelectPen(platform::PenSpec::Default());
  return CanvasPoint{x, y};
}

// The pen of width w reaches w / 2 beyond the square; a rectangle without a
// pen fills one pixel less to the right and at the bottom.
void EraseMarker(const ViewState& view, CanvasPoint centre, platform::Canvas& canvas) {
  const int reach = view.markerSize + view.markerSize / 2;
  canvas.SelectPen(platform::PenSpec::Null());
  canvas.Rectangle(centre.x - reach, centre.y - reach, centre.x + reach + 1, centre.y + reach + 1);
  canvas.SelectPen(platform::PenSpec::Default());
}

}  // namespace ui
