#pragma once

#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/command_table.h"
#include "platform/dialog_checks.h"
#include "platform/headless/scripted_shell.h"
#include "program/progress_line.h"
#include "text/shown_text.h"

namespace batch {

// What a script command works on: the window as a user would drive it.
template <typename Window>
struct ScriptContext {
  Window& window;
  platform::headless::ScriptedShell& shell;
  std::ostream& out;
  program::ProgressLine& progress;  // on standard error, for long commands
};

using Arguments = std::vector<std::string>;
// Refuses arguments that can be judged before anything runs: the usage text.
using ArgumentCheck = std::function<std::optional<std::string>(const Arguments&)>;

// What a command does with the file its first argument names, for the check
// that a session writes no output over one of its inputs. A menu command's
// own save asks before it replaces a file, as in the window, and is None.
enum class FileUse { None, Reads, Writes };

template <typename Window>
struct ScriptCommand {
  std::string_view name;
  std::string_view argumentsUsage;  // e.g. "FILE"; empty for none
  int argumentCount = 0;
  std::function<platform::Outcome(ScriptContext<Window>&, const Arguments&)> run;
  ArgumentCheck check = {};
  // A word the command may take before its arguments (such as "--full"); it
  // is then the first of them.
  std::string_view flag = {};
  FileUse fileUse = FileUse::None;
};

template <typename Window>
using ScriptCommandTable = std::vector<ScriptCommand<Window>>;

// Answers the next file dialog with path, then runs the menu command.
template <typename Window>
platform::Outcome RunWithFile(ScriptContext<Window>& context, int command,
                              const std::string& path) {
  context.shell.QueueFile(path);
  const platform::Outcome outcome = context.window.Run(command);
  context.shell.DropQueuedAnswers();
  return outcome;
}

// Types the keys into the next dialog's edits and sets its check boxes and
// radio buttons, by control id, as a user would, then runs the menu command;
// the dialog is confirmed with OK.
template <typename Window>
platform::Outcome RunWithTyping(ScriptContext<Window>& context, int command,
                                std::map<int, std::string> keys, std::map<int, bool> checks = {}) {
  context.shell.QueueTyping(std::move(keys), std::move(checks));
  const platform::Outcome outcome = context.window.Run(command);
  context.shell.DropQueuedAnswers();
  return outcome;
}

// After a dialog the script typed into: when it was confirmed but the text
// typed into the factor edit is one the dialog does not take (takes says
// which it takes), the dialog has kept the old factor, silently, and the
// script is told so, with the factor that stays.
inline void WarnIfFactorNotTaken(platform::headless::ScriptedShell& shell,
                                 const resources::DialogTemplate& dialog, int editId,
                                 std::string_view typed, bool (*takes)(std::string_view),
                                 const std::string& kept) {
  if (shell.RefusalPending() ||
      takes(platform::TypeIntoEdit(*platform::FindControl(dialog, editId), typed)))
    return;
  shell.MessageBox("The learning factor \"" + text::ShownName(typed) +
                       "\" was not taken: it is not a number, or too large to store. The "
                       "learning factor stays " +
                       kept + ".",
                   "Warning", platform::MessageButtons::Ok, platform::MessageIcon::Exclamation);
}

// A script command without arguments that is the menu command as it stands.
template <typename Window>
ScriptCommand<Window> MenuCommand(std::string_view name, int command) {
  return {name, "", 0, [command](ScriptContext<Window>& context, const Arguments&) {
            return context.window.Run(command);
          }};
}

// The command, marked as reading the file its first argument names.
template <typename Window>
ScriptCommand<Window> Reading(ScriptCommand<Window> command) {
  command.fileUse = FileUse::Reads;
  return command;
}

// A script command whose FILE answers the menu command's file dialog.
template <typename Window>
ScriptCommand<Window> FileCommand(std::string_view name, int command) {
  return {name, "FILE", 1, [command](ScriptContext<Window>& context, const Arguments& arguments) {
            return RunWithFile(context, command, arguments[0]);
          }};
}

}  // namespace batch
