#include "platform/qt/main_frame.h"

#include <QGuiApplication>
#include <QIcon>
#include <QLayout>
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
  // A command runs once the menu that chose it has closed and its events are
  // handled, so that a long command does not start under an open menu.
  const auto send = [this](int id) {
    QMetaObject::invokeMethod(
        this, [this, id] { Send(id); }, Qt::QueuedConnection);
  };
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
  // What the closed menu uncovered goes onto the screen before a command
  // that may block the window: the display's pending events, its exposures
  // among them, are handled first. The map itself is not painted again.
  QGuiApplication::sync();
  repaint();
  client_->Command(id);
  inCommand_ = false;
}

ClientSize DefaultClientSize(const WindowSpec& spec) {
  MainFrame frame(spec);
  frame.layout()->activate();
  // The scroll bars are always on, so the most the view can show is what it
  // shows.
  const QSize size = frame.view().maximumViewportSize();
  return {size.width(), size.height()};
}

}  // namespace platform::qt
