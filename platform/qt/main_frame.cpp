#include "platform/qt/main_frame.h"

#include <QIcon>
#include <QMenuBar>
#include <QPixmap>

#include "platform/qt/accelerators.h"
#include "platform/qt/byte_text.h"
#include "platform/qt/icon_image.h"
#include "platform/qt/menu_bar.h"

namespace platform::qt {

MainFrame::MainFrame(const WindowSpec& spec)
    : view_(new ClientView(spec, this)), dialogIcons_(spec.dialogIcons) {
  setWindowTitle(ToQString(spec.title));
  // The size is the window's without the window manager's frame: menu bar,
  // client area and scroll bars.
  move(spec.x, spec.y);
  resize(spec.width, spec.height);
  if (spec.icon != nullptr) setWindowIcon(QIcon(QPixmap::fromImage(IconToImage(*spec.icon))));
  const auto send = [this](int id) { Send(id); };
  if (spec.menu != nullptr) FillMenuBar(*menuBar(), *spec.menu, send);
  if (spec.accelerators != nullptr) AddAccelerators(*this, *spec.accelerators, send);
  setCentralWidget(view_);
}

void MainFrame::SetClient(WindowClient* client) {
  client_ = client;
  view_->SetClient(client);
}

void MainFrame::Send(int id) {
  // Commands run to their end one at a time; a nested event loop (a modal
  // dialog) must not start another.
  if (client_ == nullptr || inCommand_) return;
  inCommand_ = true;
  client_->Command(id);
  inCommand_ = false;
}

}  // namespace platform::qt
