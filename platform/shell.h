#pragma once

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas.h"
#include "resources/resource_types.h"

namespace platform {

enum class MessageButtons { Ok, OkCancel, YesNo };
enum class MessageIcon { None, Information, Exclamation, Error };
enum class Answer { Ok, Cancel, Yes, No };
enum class DialogResult { Ok, Cancel };

struct IntRange {
  long min = 0;
  long max = 0;
};

// What a modal dialog exchanges with its command, by control id: filled from
// the transfer record before it is shown (dialog_transfer.h), read back after
// OK. Cancel leaves it as it was. The range checks are the template's.
struct DialogValues {
  std::map<int, std::string> texts;    // edits
  std::map<int, bool> checks;          // check boxes and radio buttons
  std::map<int, long> rangeMaxima;     // tops of the ranges the template leaves open
  std::map<int, long> integers;        // after OK: what each range check read
  std::vector<std::string> listLines;  // the list box, in order
  int listSelection = 0;
};

// A further choice of files an open dialog offers beside its pattern, such as
// {"FASTA", {"*.fasta", "*.fa"}}.
struct FileFilter {
  std::string_view name;
  std::vector<std::string_view> patterns;
};

struct ScrollPosition {
  int h = 0;
  int v = 0;
};

struct ClientSize {
  int width = 0;
  int height = 0;
};

// The services a main window's commands use: everything they show or ask.
class Shell {
 public:
  virtual ~Shell() = default;

  virtual Answer MessageBox(std::string_view text, std::string_view caption, MessageButtons buttons,
                            MessageIcon icon) = 0;
  // A full path, or nothing on Cancel. The pattern is "*.ext"; the dialog
  // offers it first, then the further filters.
  virtual std::optional<std::string> OpenFileDialog(std::string_view pattern,
                                                    std::span<const FileFilter> more) = 0;
  virtual std::optional<std::string> SaveFileDialog(std::string_view pattern) = 0;
  virtual DialogResult RunDialog(const resources::DialogTemplate& dialog, DialogValues& values) = 0;
  virtual void Beep() = 0;
  virtual void SetWaitCursor(bool on) = 0;
  virtual void SetTitle(std::string_view title) = 0;
  // Invalidate the whole client area and repaint it before returning.
  virtual void RefreshView() = 0;
  // Invalidate the whole client area; it is repainted later.
  virtual void InvalidateView() = 0;
  virtual void ScrollTo(int h, int v) = 0;
  virtual ScrollPosition Scroll() const = 0;
  virtual ClientSize Client() const = 0;
  // Sets a child control's text and shows it at once, even inside a command.
  virtual void SetChildText(int id, std::string_view text) = 0;
  virtual void CopyClientAreaToClipboard() = 0;
  // Draws straight onto the client area, outside painting, at the scroll
  // position as painting is.
  virtual void DrawNow(const std::function<void(Canvas&)>& draw) = 0;
  virtual void Close() = 0;
};

// The hourglass for as long as the guard lives.
class WaitCursor {
 public:
  explicit WaitCursor(Shell& shell) : shell_(shell) { shell_.SetWaitCursor(true); }
  ~WaitCursor() { shell_.SetWaitCursor(false); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  Shell& shell_;
};

}  // namespace platform
