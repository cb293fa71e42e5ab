#include "platform/qt/qt_shell.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>

#include "platform/qt/byte_text.h"
#include "platform/qt/file_dialogs.h"
#include "platform/qt/message_box.h"
#include "platform/qt/template_dialog.h"

namespace platform::qt {

Answer QtShell::MessageBox(std::string_view text, std::string_view caption, MessageButtons buttons,
                           MessageIcon icon) {
  return ShowMessageBox(&frame_, text, caption, buttons, icon);
}

std::optional<std::string> QtShell::OpenFileDialog(std::string_view pattern,
                                                   std::span<const FileFilter> more) {
  return AskFileToOpen(&frame_, pattern, more);
}

std::optional<std::string> QtShell::SaveFileDialog(std::string_view pattern) {
  return AskFileToSave(&frame_, pattern);
}

DialogResult QtShell::RunDialog(const resources::DialogTemplate& dialog, DialogValues& values) {
  // Dialog positions count from the owner's client area.
  return RunTemplateDialog(dialog, values, frame_.view().viewport(), frame_.dialogIcons());
}

void QtShell::Beep() { QApplication::beep(); }

void QtShell::SetWaitCursor(bool on) {
  if (on) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QApplication::restoreOverrideCursor();
  }
}

void QtShell::SetTitle(std::string_view title) { frame_.setWindowTitle(ToQString(title)); }

void QtShell::RefreshView() { frame_.view().Refresh(); }

void QtShell::InvalidateView() { frame_.view().Invalidate(); }

void QtShell::ScrollTo(int h, int v) { frame_.view().ScrollTo(h, v); }

ScrollPosition QtShell::Scroll() const { return frame_.view().Position(); }

ClientSize QtShell::Client() const {
  const QSize size = frame_.view().ClientSize();
  return {size.width(), size.height()};
}

void QtShell::SetChildText(int id, std::string_view text) { frame_.view().SetChildText(id, text); }

void QtShell::CopyClientAreaToClipboard() {
  const QImage picture = frame_.view().Picture();
  if (!picture.isNull()) QGuiApplication::clipboard()->setImage(picture);
}

void QtShell::DrawNow(const std::function<void(Canvas&)>& draw) { frame_.view().DrawNow(draw); }

void QtShell::Close() { frame_.close(); }

}  // namespace platform::qt
