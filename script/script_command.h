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
#include "platform/headless/scripted_shell.h"
#include "text/shown_text.h"

namespace script {

// What a script command works on: the window as a user would drive it.
template <typename Window>
struct ScriptContext {
  Window& window;
  platform::headless::ScriptedShell& shell;
  std::ostream& out;
};

using Arguments = std::vector<std::string>;
// Refuses arguments that can be judged before anything runs: the usage text.
using ArgumentCheck = std::function<std::optional<std::string>(const Arguments&)>;

template <typename Window>
struct ScriptCommand {
  std::string_view name;
  std::string_view argumentsUsage;  // e.g. "FILE"; empty for none
  int argumentCount = 0;
  std::function<platform::Outcome(ScriptContext<Window>&, const Arguments&)> run;
  ArgumentCheck check = {};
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

// Types the keys into the next dialog's edits, by control id, as a user
// would, then runs the menu command; the dialog is confirmed with OK.
template <typename Window>
platform::Outcome RunWithTyping(ScriptContext<Window>& context, int command,
                                std::map<int, std::string> keys) {
  context.shell.QueueTyping(std::move(keys));
  const platform::Outcome outcome = context.window.Run(command);
  context.shell.DropQueuedAnswers();
  return outcome;
}

// Tells a script that the text it typed for a value was not taken, as the
// dialog would silently not take it, and what the value stays: the dialog
// keeps the old value, and the script must be able to see that.
inline void WarnNotTaken(platform::headless::ScriptedShell& shell, const std::string& what,
                         std::string_view typed, const std::string& kept) {
  shell.MessageBox("The " + what + " \"" + text::ShownName(typed) +
                       "\" was not taken: it is not a number, or too large to store. The " + what +
                       " stays " + kept + ".",
                   "Warning", platform::MessageButtons::Ok, platform::MessageIcon::Exclamation);
}

// A script command without arguments that is the menu command as it stands.
template <typename Window>
ScriptCommand<Window> MenuCommand(std::string_view name, int command) {
  return {name, "", 0, [command](ScriptContext<Window>& context, const Arguments&) {
            return context.window.Run(command);
          }};
}

// A script command whose FILE answers the menu command's file dialog.
template <typename Window>
ScriptCommand<Window> FileCommand(std::string_view name, int command) {
  return {name, "FILE", 1, [command](ScriptContext<Window>& context, const Arguments& arguments) {
            return RunWithFile(context, command, arguments[0]);
          }};
}

}  // namespace script
