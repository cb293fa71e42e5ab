#include "helix/window/view_geometry.h"

#include "platform/device_coordinates.h"

namespace helix {

DevicePoint DevicePosition(const ViewGeometry& view, const PlanePoint& point) {
  return {platform::HeldCoordinate(view.originX + platform::ScaledRound(view.scale, point.x)),
          platform::HeldCoordinate(view.originY + platform::ScaledRound(view.scale, point.y))};
}

}  // namespace helix
