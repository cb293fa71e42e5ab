#include "helix/window/helix_painter.h"

#include <optional>

#include "numeric/number_format.h"
#include "platform/device_coordinates.h"
#include "platform/palette.h"

namespace helix {

namespace {

constexpr int kErrorLineX = 10;
constexpr int kErrorLineY = 0;

// A square of the marker size's half side round the point, outlined with the
// pen in force, filled white; nothing when it does not fit the drawing range.
// Gives where it was drawn.
std::optional<DevicePoint> DrawMarker(const ViewGeometry& view, const PlanePoint& point,
                                      platform::Canvas& canvas) {
  const DevicePoint at = DevicePosition(view, point);
  const int size = view.markerSize;
  if (!platform::FitsDrawingRange(at.x - size, at.y - size, at.x + size, at.y + size))
    return std::nullopt;
  canvas.Rectangle(at.x - size, at.y - size, at.x + size, at.y + size);
  return at;
}

// A marker with a pen of its own in a palette colour, released after it.
void DrawColouredMarker(const ViewGeometry& view, const PlanePoint& point, int colour,
                        platform::Canvas& canvas) {
  canvas.SelectPen(platform::PenSpec::Palette(colour, view.markerSize));
  DrawMarker(view, point, canvas);
  canvas.SelectPen(platform::PenSpec::Default());
}

void DrawFrame(const ViewGeometry& view, platform::Canvas& canvas) {
  const int side = view.zoom * view.scale;
  canvas.Rectangle(view.originX, view.originY, view.originX + side, view.originY + side);
}

}  // namespace

std::string ErrorLine(const HelixModel& model) {
  return numeric::FormatFixed(model.error, 1, 6) + " - Final Error";
}

void PaintHelixView(const HelixModel& model, const MappingSettings& settings,
                    const ViewGeometry& view, PlanePoint& pendingMarker, platform::Canvas& canvas) {
  canvas.TextOut(kErrorLineX, kErrorLineY, ErrorLine(model));
  DrawFrame(view, canvas);
  canvas.SelectPen(platform::PenSpec::Palette(platform::kRed, view.markerSize));
  const int lastActive = LastActive(settings);
  for (int i = 0; i <= lastActive; ++i) {
    if (const auto at = DrawMarker(view, model.position[i], canvas))
      canvas.TextOut(at->x, at->y, numeric::FormatInt(i, 0));
  }
  canvas.SelectPen(platform::PenSpec::Default());
  if (LeavesPointOut(settings)) {
    DrawMarker(view, model.position[kLastSlot], canvas);
    pendingMarker = model.position[kLastSlot];
  }
}

void DrawProjectedPoint(const HelixModel& model, const ViewGeometry& view,
                        const PlanePoint& pendingMarker, platform::Shell& shell) {
  shell.DrawNow([&](platform::Canvas& canvas) {
    DrawColouredMarker(view, pendingMarker, platform::kWhite, canvas);
    shell.Beep();
    canvas.TextOut(kErrorLineX, kErrorLineY, ErrorLine(model));
    DrawColouredMarker(view, model.position[kLastSlot], platform::kDarkRed, canvas);
  });
}

}  // namespace helix
