#pragma once

#include "platform/window_client.h"
#include "ui/session.h"

namespace ui {

// aminomap's main window: its construction sets every piece of program state
// to its start value; commands reach their handlers by identifier.
class MainWindow : public platform::WindowClient {
 public:
  explicit MainWindow(platform::Shell& shell);

  static platform::WindowSpec Spec();

  void Paint(platform::Canvas& canvas) override;
  void Command(int id) override;
  // Runs a command and tells how it went; identifiers without a handler do
  // nothing and are Done.
  Outcome Run(int id);

  AppState& state() { return state_; }
  const AppState& state() const { return state_; }

 private:
  AppState state_;
  platform::Shell& shell_;
  Session session_;
  CommandTable commands_;
};

}  // namespace ui
