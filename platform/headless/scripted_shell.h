#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/recording_canvas.h"
#include "platform/shell.h"
#include "platform/window_client.h"

namespace platform::headless {

// A shell without a display: file dialogs and dialogs are answered from a
// script, questions all the same way, message boxes go to a sink, and
// painting is recorded.
class ScriptedShell : public Shell {
 public:
  using MessageSink = std::function<void(std::string_view caption, std::string_view text)>;
  // Fills a dialog's values as a user would before pressing OK.
  using DialogAnswer = std::function<void(DialogValues&)>;
  // Sees every child text as it is set, such as the iteration box's count.
  using ChildTextObserver = std::function<void(int id, std::string_view text)>;

  // The client area has the window's size and scroll ranges.
  explicit ScriptedShell(const WindowSpec& spec, MessageSink sink = {});

  // The window whose Paint the refreshes call.
  void Attach(WindowClient& client) { client_ = &client; }

  // Questions are answered Yes/OK, or No/Cancel when declining.
  void SetDecline(bool decline) { decline_ = decline; }
  // The next file dialog gets this path; with none queued it is cancelled.
  void QueueFile(std::string path) { files_.push_back(std::move(path)); }
  // The next dialog is filled by this and confirmed; with none queued a
  // dialog is confirmed as it was filled.
  void QueueDialog(DialogAnswer answer);
  // The next dialog gets these keys typed into its edits, by control id, as
  // the dialog lets them in, and these check boxes or radio buttons set or
  // cleared; then it is confirmed.
  void QueueTyping(std::map<int, std::string> keys, std::map<int, bool> checks = {});
  void SetClientSize(ClientSize size) {
    size_ = size;
    measure_ = nullptr;
  }
  // The client area's size comes from measure, the first time it is asked
  // for: measuring may be costly and is often not needed.
  void SetClientMeasure(std::function<ClientSize()> measure) { measure_ = std::move(measure); }
  // Empty to stop observing.
  void ObserveChildTexts(ChildTextObserver observer) { observer_ = std::move(observer); }
  // Forgets answers that no dialog asked for.
  void DropQueuedAnswers();

  // True once a dialog refused a value since the last call.
  bool TakeRefusal();
  // The same without forgetting it.
  bool RefusalPending() const { return refused_; }

  Answer MessageBox(std::string_view text, std::string_view caption, MessageButtons buttons,
                    MessageIcon icon) override;
  std::optional<std::string> OpenFileDialog(std::string_view pattern,
                                            std::span<const FileFilter> more) override;
  std::optional<std::string> SaveFileDialog(std::string_view pattern) override;
  DialogResult RunDialog(const resources::DialogTemplate& dialog, DialogValues& values) override;
  void Beep() override { ++beeps_; }
  void SetWaitCursor(bool on) override;
  void SetTitle(std::string_view title) override { title_ = title; }
  void RefreshView() override;
  void InvalidateView() override { ++invalidations_; }
  void ScrollTo(int h, int v) override;
  ScrollPosition Scroll() const override { return scroll_; }
  ClientSize Client() const override;
  void SetChildText(int id, std::string_view text) override;
  void CopyClientAreaToClipboard() override { ++clipboardCopies_; }
  void DrawNow(const std::function<void(Canvas&)>& draw) override { draw(direct_); }
  void Close() override { closed_ = true; }

  // What happened, for scripts and tests.
  const std::string& title() const { return title_; }
  int beeps() const { return beeps_; }
  int refreshes() const { return refreshes_; }
  int invalidations() const { return invalidations_; }
  int clipboardCopies() const { return clipboardCopies_; }
  bool closed() const { return closed_; }
  bool waitCursorShown() const { return waitDepth_ > 0; }
  int waitCursorUses() const { return waitCursorUses_; }
  const std::vector<std::string>& dialogsShown() const { return dialogsShown_; }
  // The pattern each file dialog was shown with, in order.
  const std::vector<std::string>& filePatterns() const { return filePatterns_; }
  // Beside each pattern, the further filters an open dialog offered, as
  // "NAME *.a *.b; NAME2 *.c" (empty for none and for save dialogs).
  const std::vector<std::string>& furtherFilters() const { return furtherFilters_; }
  const std::vector<std::string>& childTexts(int id) const;
  std::string childText(int id) const;
  // The last refresh's drawing, and what was drawn straight onto the screen
  // since it.
  const RecordingCanvas& lastPaint() const { return lastPaint_; }
  const RecordingCanvas& directDrawing() const { return direct_; }

 private:
  MessageSink sink_;
  WindowClient* client_ = nullptr;
  bool decline_ = false;
  std::deque<std::string> files_;
  std::deque<std::function<void(const resources::DialogTemplate&, DialogValues&)>> dialogs_;
  mutable ClientSize size_;
  mutable std::function<ClientSize()> measure_;
  ScrollPosition scrollRange_;
  bool refused_ = false;
  std::string title_;
  int beeps_ = 0;
  int refreshes_ = 0;
  int invalidations_ = 0;
  int clipboardCopies_ = 0;
  bool closed_ = false;
  int waitDepth_ = 0;
  int waitCursorUses_ = 0;
  ScrollPosition scroll_;
  std::vector<std::string> dialogsShown_;
  std::vector<std::string> filePatterns_;
  std::vector<std::string> furtherFilters_;
  std::map<int, std::vector<std::string>> childTexts_;
  ChildTextObserver observer_;
  RecordingCanvas lastPaint_;
  RecordingCanvas direct_;
};

}  // namespace platform::headless
