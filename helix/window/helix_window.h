#pragma once

#include "helix/helix_model.h"
#include "helix/window/view_geometry.h"
#include "platform/command_table.h"
#include "platform/shell.h"
#include "platform/window_client.h"

namespace helix {

// coilview's main window: its construction draws the helix and the starting
// layout; the menu's three commands reach their handlers by identifier.
class HelixWindow : public platform::WindowClient {
 public:
  explicit HelixWindow(platform::Shell& shell);

  static platform::WindowSpec Spec();

  void Paint(platform::Canvas& canvas) override;
  void Command(int id) override;
  // Runs a command and tells how it went; identifiers without a handler do
  // nothing and are Done.
  platform::Outcome Run(int id);

  const HelixModel& model() const { return model_; }
  const MappingSettings& settings() const { return settings_; }
  const PlanePoint& pendingMarker() const { return pendingMarker_; }

 private:
  platform::Outcome StartProjection();
  platform::Outcome ProjectMissingPoint();
  platform::Outcome EditSettings();

  platform::Shell& shell_;
  HelixModel model_;
  MappingSettings settings_;
  const ViewGeometry view_;
  PlanePoint pendingMarker_;  // where the last paint drew the left-out point
  platform::CommandTable<HelixWindow> commands_;
};

}  // namespace helix
