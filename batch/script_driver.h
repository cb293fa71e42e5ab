#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "batch/script_command.h"
#include "platform/headless/scripted_shell.h"
#include "platform/window_client.h"
#include "render/gui_session.h"

namespace batch {

// How a command is written on the command line.
struct CommandGrammar {
  std::string_view name;
  std::string_view argumentsUsage;
  int argumentCount = 0;
  ArgumentCheck check;
  std::string_view flag;
};

struct Step {
  std::size_t command;  // index into the grammar
  Arguments arguments;
};

struct Script {
  bool decline = false;
  bool keepGoing = false;
  std::vector<Step> steps;
};

// The words as "[--decline] [--keep-going] COMMAND [ARG...]...", or nothing
// after a message and the usage text on err.
std::optional<Script> ParseScript(std::string_view program, std::span<const CommandGrammar> grammar,
                                  const std::vector<std::string>& words, std::ostream& err);

// Message boxes of a script's session go to err as "caption: text".
platform::headless::ScriptedShell::MessageSink MessagesTo(std::ostream& err);

// Runs the steps in order: 1 once one failed, a dialog refused a value or
// what it wrote to out could not be written (stopping there unless
// keepGoing), else 0. Out is flushed after each step.
int RunSteps(const Script& script, platform::headless::ScriptedShell& shell, std::ostream& out,
             const std::function<platform::Outcome(const Step&)>& run);

// One program session from the start-up state of Window, driven by the words
// of a command line. Returns the exit status: 0 all ran, 1 a command failed,
// 2 a usage error (nothing ran).
template <typename Window>
int RunScriptedSession(std::string_view program, const platform::WindowSpec& spec,
                       const ScriptCommandTable<Window>& commands,
                       const std::vector<std::string>& words, std::ostream& out,
                       std::ostream& err) {
  std::vector<CommandGrammar> grammar;
  for (const ScriptCommand<Window>& command : commands)
    grammar.push_back(
        {command.name, command.argumentsUsage, command.argumentCount, command.check, command.flag});
  const std::optional<Script> script = ParseScript(program, grammar, words, err);
  if (!script) return 2;

  platform::headless::ScriptedShell shell(spec, MessagesTo(err));
  // The WindowSpec gives the window's outer size; the client area is what its
  // layout leaves inside the menu bar and the scroll bars.
  shell.SetClientMeasure([program, &spec] { return render::DefaultClientSize(program, spec); });
  shell.SetDecline(script->decline);
  Window window(shell);
  shell.Attach(window);
  ScriptContext<Window> context{window, shell, out};
  return RunSteps(*script, shell, out, [&](const Step& step) {
    return commands[step.command].run(context, step.arguments);
  });
}

}  // namespace batch
