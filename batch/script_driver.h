#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "batch/script_command.h"
#include "platform/headless/scripted_shell.h"
#include "platform/window_client.h"
#include "program/progress_line.h"
#include "render/gui_session.h"

namespace batch {

// How a command is written on the command line.
struct CommandGrammar {
  std::string_view name;
  std::string_view argumentsUsage;
  int argumentCount = 0;
  ArgumentCheck check;
  std::string_view flag;
  FileUse fileUse = FileUse::None;
};

// An option a program takes beside the shared ones, before its commands,
// with one value: "-o DIR", "--output-dir DIR" or "--output-dir=DIR".
struct ValueOption {
  std::string_view shortName;  // "-o"; empty for none
  std::string_view longName;   // "--output-dir"
  std::string_view valueName;  // "DIR"
  std::string_view help;       // what --help says of it
  // Refuses a value before anything runs, with the reason.
  std::function<std::optional<std::string>(const std::string&)> check = {};
};

// What a batch program is, for its usage and its --help.
struct BatchProgram {
  std::string_view name;
  std::string_view summary = {};  // what --help says under the usage lines
  std::vector<ValueOption> options = {};
};

struct Step {
  std::size_t command;  // index into the grammar
  Arguments arguments;
};

struct Script {
  // --help and --version are answered instead of running anything.
  enum class Request { Run, Help, Version };
  Request request = Request::Run;
  bool decline = false;
  bool keepGoing = false;
  std::map<std::string_view, std::string> values;  // by long name, the last one given
  std::vector<Step> steps;
};

// The words as "[OPTION...] COMMAND [ARG...]...", or nothing after a message
// and the usage text on err. The options are --decline, --keep-going, the
// program's own, and --help or --version, which end the words there.
std::optional<Script> ParseScript(const BatchProgram& program,
                                  std::span<const CommandGrammar> grammar,
                                  const std::vector<std::string>& words, std::ostream& err);

// What --help prints: usage, options, commands and exit status.
std::string HelpText(const BatchProgram& program, std::span<const CommandGrammar> grammar);

// Answers --help or --version on out: 0, or 1 with the message on err when
// out cannot take it.
int AnswerRequest(const BatchProgram& program, std::span<const CommandGrammar> grammar,
                  Script::Request request, std::ostream& out, std::ostream& err);

// Whether an output of the script is one of the files it reads, told on err
// before anything is read or written: the session must not run.
bool RefusesOutputOverInput(std::span<const CommandGrammar> grammar, const Script& script,
                            std::ostream& err);

// Message boxes of a script's session go to err as "caption: text", on a line
// of their own however far the progress line has got.
platform::headless::ScriptedShell::MessageSink MessagesTo(std::ostream& err,
                                                          program::ProgressLine& progress);

// Runs the steps in order: 1 once one failed, a dialog refused a value or
// what it wrote to out could not be written (stopping there unless
// keepGoing), else 0. Out is flushed after each step.
int RunSteps(const Script& script, platform::headless::ScriptedShell& shell, std::ostream& out,
             const std::function<platform::Outcome(const Step&)>& run);

// How a program's session starts beyond what every one shares.
template <typename Window>
struct SessionSetup {
  bool showProgress = false;  // standard error is a terminal
  // Gives the window the program's own options before the first command.
  std::function<void(Window&, const Script&)> prepare = {};
};

// One program session from the start-up state of Window, driven by the words
// of a command line. Returns the exit status: 0 all ran (or --help or
// --version was answered), 1 a command failed, 2 a usage error (nothing ran).
template <typename Window>
int RunScriptedSession(const BatchProgram& program, const platform::WindowSpec& spec,
                       const ScriptCommandTable<Window>& commands,
                       const std::vector<std::string>& words, std::ostream& out, std::ostream& err,
                       const SessionSetup<Window>& setup = {}) {
  std::vector<CommandGrammar> grammar;
  for (const ScriptCommand<Window>& command : commands)
    grammar.push_back({command.name, command.argumentsUsage, command.argumentCount, command.check,
                       command.flag, command.fileUse});
  const std::optional<Script> script = ParseScript(program, grammar, words, err);
  if (!script) return 2;
  if (script->request != Script::Request::Run)
    return AnswerRequest(program, grammar, script->request, out, err);
  if (RefusesOutputOverInput(grammar, *script, err)) return 1;

  program::ProgressLine progress(err, setup.showProgress ? program::ProgressLine::Mode::Rewritten
                                                         : program::ProgressLine::Mode::Off);
  platform::headless::ScriptedShell shell(spec, MessagesTo(err, progress));
  // The WindowSpec gives the window's outer size; the client area is what its
  // layout leaves inside the menu bar and the scroll bars.
  const std::string_view name = program.name;
  shell.SetClientMeasure([name, &spec] { return render::DefaultClientSize(name, spec); });
  shell.SetDecline(script->decline);
  Window window(shell);
  shell.Attach(window);
  if (setup.prepare) setup.prepare(window, *script);
  ScriptContext<Window> context{window, shell, out, progress};
  return RunSteps(*script, shell, out, [&](const Step& step) {
    const platform::Outcome outcome = commands[step.command].run(context, step.arguments);
    progress.Clear();
    return outcome;
  });
}

}  // namespace batch
