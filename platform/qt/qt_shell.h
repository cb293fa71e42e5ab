#pragma once

#include "platform/qt/main_frame.h"
#include "platform/shell.h"

namespace platform::qt {

// The Shell of a main window on the screen.
class QtShell : public Shell {
 public:
  explicit QtShell(MainFrame& frame) : frame_(frame) {}

  Answer MessageBox(std::string_view text, std::string_view caption, MessageButtons buttons,
                    MessageIcon icon) override;
  std::optional<std::string> OpenFileDialog(std::string_view pattern,
                                            std::span<const FileFilter> more) override;
  std::optional<std::string> SaveFileDialog(std::string_view pattern) override;
  DialogResult RunDialog(const resources::DialogTemplate& dialog, DialogValues& values) override;
  void Beep() override;
  void SetWaitCursor(bool on) override;
  void SetTitle(std::string_view title) override;
  void RefreshView() override;
  void InvalidateView() override;
  void ScrollTo(int h, int v) override;
  ScrollPosition Scroll() const override;
  ClientSize Client() const override;
  void SetChildText(int id, std::string_view text) override;
  // Nothing is put on the clipboard when the client area cannot be seen.
  void CopyClientAreaToClipboard() override;
  void DrawNow(const std::function<void(Canvas&)>& draw) override;
  void Close() override;

 private:
  MainFrame& frame_;
};

}  // namespace platform::qt
