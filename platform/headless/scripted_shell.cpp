/*
 * Stands in for the user and the screen: answers queued beforehand are used up in order as dialogs
 * ask for them, and what would be shown is recorded. RunDialog applies the front answer, runs
 * CheckDialog on the result and hands the values back only if it passes; otherwise it sets the
 * flag that TakeRefusal reads and clears. File paths wait in a queue of their own.
 */
#include "platform/headless/scripted_shell.h"

#include <algorithm>
#include <utility>

#include "platform/dialog_checks.h"
#include "platform/range_check.h"

namespace platform::headless {

ScriptedShell::ScriptedShell(const WindowSpec& spec, MessageSink sink)
    : sink_(std::move(sink)),
      size_{spec.width, spec.height},
      scrollRange_{spec.scrollRangeH, spec.scrollRangeV} {}

ClientSize ScriptedShell::Client() const {
  // The exchange empties measure_ before the call, so it runs once and its result stays in size_.
  if (measure_) size_ = std::exchange(measure_, nullptr)();
  return size_;
}

// A pending refusal survives this.
void ScriptedShell::DropQueuedAnswers() {
  files_.clear();
  dialogs_.clear();
}

bool ScriptedShell::TakeRefusal() { return std::exchange(refused_, false); }

Answer ScriptedShell::MessageBox(std::string_view text, std::string_view caption,
                                 MessageButtons buttons, MessageIcon) {
  if (sink_) sink_(caption, text);
  switch (buttons) {
    case MessageButtons::Ok:
      return Answer::Ok;
    case MessageButtons::OkCancel:
      return decline_ ? Answer::Cancel : Answer::Ok;
    case MessageButtons::YesNo:
      return decline_ ? Answer::No : Answer::Yes;
  }
  return Answer::Ok;
}

std::optional<std::string> ScriptedShell::OpenFileDialog(std::string_view pattern,
                                                         std::span<const FileFilter> more) {
  filePatterns_.emplace_back(pattern);
  std::string further;
  for (const FileFilter& filter : more) {
    further += further.empty() ? "" : "; ";
    further += filter.name;
    for (const std::string_view each : filter.patterns) (further += ' ') += each;
  }
  // Pushed even when empty, so entry i here belongs to entry i of filePatterns_.
  furtherFilters_.push_back(std::move(further));
  if (files_.empty()) return std::nullopt;
  std::string path = std::move(files_.front());
  files_.pop_front();
  return path;
}

std::optional<std::string> ScriptedShell::SaveFileDialog(std::string_view pattern) {
  // Save dialogs take paths from the same queue as open dialogs, so a script queues both in the
  // order they will appear.
  return OpenFileDialog(pattern, {});
}

DialogResult ScriptedShell::RunDialog(const resources::DialogTemplate& dialog,
                                      DialogValues& values) {
  dialogsShown_.emplace_back(dialog.name);
  // The answer works on a copy, so a refusal leaves the caller's values untouched.
  DialogValues answer = values;
  if (!dialogs_.empty()) {
    dialogs_.front()(dialog, answer);
    dialogs_.pop_front();
  }
  // Runs without a queued answer too: the values a dialog opened with can be refused as well.
  if (const auto refusal = CheckDialog(dialog, answer)) {
    MessageBox(refusal->message, kValidatorCaption, MessageButtons::Ok, MessageIcon::Exclamation);
    refused_ = true;  // a user would correct it or cancel; a script cannot
    return DialogResult::Cancel;
  }
  values = std::move(answer);
  return DialogResult::Ok;
}

void ScriptedShell::QueueDialog(DialogAnswer answer) {
  // Wrapped to ignore the template, so that both kinds of answer share one queue and keep their
  // order.
  dialogs_.push_back([answer = std::move(answer)](const resources::DialogTemplate&,
                                                  DialogValues& values) { answer(values); });
}

void ScriptedShell::QueueTyping(std::map<int, std::string> keys, std::map<int, bool> checks) {
  dialogs_.push_back([keys = std::move(keys), checks = std::move(checks)](
                         const resources::DialogTemplate& dialog, DialogValues& values) {
    for (const auto& [id, typed] : keys) {
      // Typing replaces the text the edit opened with; identifiers the dialog lacks are skipped.
      if (const resources::ControlTemplate* edit = FindControl(dialog, id))
        values.texts[id] = TypeIntoEdit(*edit, typed);
    }
    for (const auto& [id, on] : checks) {
      if (FindControl(dialog, id) != nullptr) values.checks[id] = on;
    }
  });
}

void ScriptedShell::SetWaitCursor(bool on) {
  if (on) ++waitCursorUses_;
  // Calls nest: on, on, off leaves a depth of 1, with the cursor still shown and two uses counted.
  waitDepth_ += on ? 1 : -1;
}

void ScriptedShell::RefreshView() {
  ++refreshes_;
  // Fresh canvases also restart the pen count, and without an attached client both stay empty.
  lastPaint_ = RecordingCanvas();
  direct_ = RecordingCanvas();
  if (client_) client_->Paint(lastPaint_);
}

void ScriptedShell::ScrollTo(int h, int v) {
  // With a range of 100, a request for 150 stops at 100 and one for -5 at 0.
  scroll_ = {std::clamp(h, 0, scrollRange_.h), std::clamp(v, 0, scrollRange_.v)};
}

void ScriptedShell::SetChildText(int id, std::string_view text) {
  // Appended before the observer runs, so an observer that asks for childText gets the new text.
  childTexts_[id].emplace_back(text);
  if (observer_) observer_(id, text);
}

const std::vector<std::string>& ScriptedShell::childTexts(int id) const {
  // Static, so the returned reference outlives the call; find adds no entry for an unknown id.
  static const std::vector<std::string> none;
  const auto found = childTexts_.find(id);
  return found == childTexts_.end() ? none : found->second;
}

std::string ScriptedShell::childText(int id) const {
  const std::vector<std::string>& texts = childTexts(id);
  return texts.empty() ? std::string() : texts.back();
}

}  // namespace platform::headless
