#include "batch/script_driver.h"

#include "batch/standard_output.h"
#include "text/shown_text.h"

namespace batch {

namespace {

const CommandGrammar* FindCommand(std::span<const CommandGrammar> grammar, std::string_view name) {
  for (const CommandGrammar& command : grammar)
    if (command.name == name) return &command;
  return nullptr;
}

void PrintUsage(std::string_view program, std::span<const CommandGrammar> grammar,
                std::ostream& err) {
  err << "usage: " << program
      << " [--decline] [--keep-going] COMMAND [ARG...] [COMMAND [ARG...]]...\n"
         "commands:\n";
  for (const CommandGrammar& command : grammar) {
    err << "  " << command.name;
    if (!command.argumentsUsage.empty()) err << ' ' << command.argumentsUsage;
    err << '\n';
  }
}

// The commands with their arguments, or nothing after a message.
std::optional<std::vector<Step>> ParseSteps(std::string_view program,
                                            std::span<const CommandGrammar> grammar,
                                            const std::vector<std::string>& words,
                                            std::size_t first, std::ostream& err) {
  std::vector<Step> steps;
  for (std::size_t i = first; i < words.size();) {
    const CommandGrammar* command = FindCommand(grammar, words[i]);
    if (!command) {
      err << program << ": unknown command \"" << text::ShownName(words[i]) << "\"\n";
      return std::nullopt;
    }
    const bool flagged =
        !command->flag.empty() && i + 1 < words.size() && words[i + 1] == command->flag;
    const std::size_t end =
        i + 1 + (flagged ? 1 : 0) + static_cast<std::size_t>(command->argumentCount);
    if (end > words.size()) {
      err << program << ": " << command->name << " needs " << command->argumentsUsage << "\n";
      return std::nullopt;
    }
    steps.push_back({static_cast<std::size_t>(command - grammar.data()),
                     Arguments(words.begin() + static_cast<long>(i) + 1,
                               words.begin() + static_cast<long>(end))});
    if (const auto refusal =
            command->check ? command->check(steps.back().arguments) : std::nullopt) {
      err << program << ": " << *refusal << "\n";
      return std::nullopt;
    }
    i = end;
  }
  if (steps.empty()) {
    err << program << ": no command given\n";
    return std::nullopt;
  }
  return steps;
}

// Flushes out; a failed write is told and fails the step that wrote. The
// stream is made good again, so a later step's own writes are judged alone.
bool WroteOut(platform::headless::ScriptedShell& shell, std::ostream& out) {
  if (out.flush()) return true;
  shell.MessageBox("Cannot write to standard output: " + WriteFailureReason(out) + ".",
                   "File Error", platform::MessageButtons::Ok, platform::MessageIcon::Error);
  out.clear();
  return false;
}

}  // namespace

std::optional<Script> ParseScript(std::string_view program, std::span<const CommandGrammar> grammar,
                                  const std::vector<std::string>& words, std::ostream& err) {
  Script script;
  std::size_t first = 0;
  for (; first < words.size(); ++first) {
    if (words[first] == "--decline") {
      script.decline = true;
    } else if (words[first] == "--keep-going") {
      script.keepGoing = true;
    } else {
      break;
    }
  }
  std::optional<std::vector<Step>> steps = ParseSteps(program, grammar, words, first, err);
  if (!steps) {
    PrintUsage(program, grammar, err);
    return std::nullopt;
  }
  script.steps = std::move(*steps);
  return script;
}

platform::headless::ScriptedShell::MessageSink MessagesTo(std::ostream& err) {
  return [&err](std::string_view caption, std::string_view text) {
    err << caption << ": " << text << '\n';
  };
}

int RunSteps(const Script& script, platform::headless::ScriptedShell& shell, std::ostream& out,
             const std::function<platform::Outcome(const Step&)>& run) {
  int status = 0;
  for (const Step& step : script.steps) {
    const platform::Outcome outcome = run(step);
    const bool refused = shell.TakeRefusal();
    const bool written = WroteOut(shell, out);
    if (outcome == platform::Outcome::Failed || refused || !written) {
      status = 1;
      if (!script.keepGoing) break;
    }
  }
  return status;
}

}  // namespace batch
