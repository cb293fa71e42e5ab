#pragma once

#include <QMainWindow>
#include <vector>

#include "platform/qt/client_view.h"
#include "platform/shell.h"
#include "platform/window_client.h"

namespace platform::qt {

// The top-level window built from a WindowSpec: title, place and size, icon,
// the menu bar, the accelerators and the scrolled client area below the menu.
// Menu items and accelerator keys send their identifiers to the client, one
// command at a time, from the event loop after the menu has closed.
class MainFrame : public QMainWindow {
 public:
  explicit MainFrame(const WindowSpec& spec);

  // The client paints the view and gets the commands; nullptr detaches it.
  void SetClient(WindowClient* client);
  ClientView& view() { return *view_; }
  const std::vector<const resources::IconImage*>& dialogIcons() const { return dialogIcons_; }

 private:
  void Send(int id);

  WindowClient* client_ = nullptr;
  ClientView* view_;
  std::vector<const resources::IconImage*> dialogIcons_;
  bool inCommand_ = false;
};

// The size of the client area of a frame made from a WindowSpec, laid out by
// the style in use but never shown: the window's size less the menu bar and
// the scroll bars.
ClientSize DefaultClientSize(const WindowSpec& spec);

}  // namespace platform::qt
