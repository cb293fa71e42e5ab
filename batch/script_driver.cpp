#include "batch/script_driver.h"

#include <sstream>

#include "batch/standard_output.h"
#include "program/standard_options.h"
#include "text/shown_text.h"

namespace batch {

namespace {

const CommandGrammar* FindCommand(std::span<const CommandGrammar> grammar, std::string_view name) {
  for (const CommandGrammar& command : grammar)
    if (command.name == name) return &command;
  return nullptr;
}

std::string OptionsUsage(const BatchProgram& program) {
  std::string usage = "[--decline] [--keep-going]";
  for (const ValueOption& option : program.options) {
    usage += " [";
    usage += option.shortName.empty() ? option.longName : option.shortName;
    usage += ' ';
    usage += option.valueName;
    usage += ']';
  }
  return usage;
}

void PrintCommands(std::span<const CommandGrammar> grammar, std::ostream& stream) {
  stream << "commands:\n";
  for (const CommandGrammar& command : grammar) {
    stream << "  " << command.name;
    if (!command.argumentsUsage.empty()) stream << ' ' << command.argumentsUsage;
    stream << '\n';
  }
}

void PrintUsage(const BatchProgram& program, std::span<const CommandGrammar> grammar,
                std::ostream& err) {
  err << "usage: " << program.name << ' ' << OptionsUsage(program)
      << " COMMAND [ARG...] [COMMAND [ARG...]]...\n";
  PrintCommands(grammar, err);
}

const ValueOption* FindOption(const BatchProgram& program, std::string_view word) {
  for (const ValueOption& option : program.options)
    if (word == option.longName || (!option.shortName.empty() && word == option.shortName))
      return &option;
  return nullptr;
}

// The leading options of words into script: the index of the first command
// (past the end after --help or --version), or nothing after a message.
std::optional<std::size_t> ParseOptions(const BatchProgram& program,
                                        const std::vector<std::string>& words, Script& script,
                                        std::ostream& err) {
  std::size_t i = 0;
  for (; i < words.size(); ++i) {
    const std::string& word = words[i];
    if (word == "--help" || word == "--version") {
      script.request = word == "--help" ? Script::Request::Help : Script::Request::Version;
      return words.size();
    }
    if (word == "--decline") {
      script.decline = true;
      continue;
    }
    if (word == "--keep-going") {
      script.keepGoing = true;
      continue;
    }
    const std::size_t equals = word.find('=');
    const ValueOption* option = FindOption(program, word.substr(0, equals));
    if (!option) break;
    std::string value;
    if (equals != std::string::npos && word.substr(0, equals) == option->longName) {
      value = word.substr(equals + 1);
    } else if (equals == std::string::npos && i + 1 < words.size()) {
      value = words[++i];
    } else {
      err << program.name << ": " << text::ShownName(word.substr(0, equals)) << " needs "
          << option->valueName << "\n";
      return std::nullopt;
    }
    if (const auto refusal = option->check ? option->check(value) : std::nullopt) {
      err << program.name << ": " << *refusal << "\n";
      return std::nullopt;
    }
    script.values[option->longName] = value;
  }
  return i;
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

std::optional<Script> ParseScript(const BatchProgram& program,
                                  std::span<const CommandGrammar> grammar,
                                  const std::vector<std::string>& words, std::ostream& err) {
  Script script;
  const std::optional<std::size_t> first = ParseOptions(program, words, script, err);
  if (first && script.request != Script::Request::Run) return script;
  std::optional<std::vector<Step>> steps;
  if (first) steps = ParseSteps(program.name, grammar, words, *first, err);
  if (!steps) {
    PrintUsage(program, grammar, err);
    return std::nullopt;
  }
  script.steps = std::move(*steps);
  return script;
}

std::string HelpText(const BatchProgram& program, std::span<const CommandGrammar> grammar) {
  std::ostringstream help;
  help << "usage: " << program.name << ' ' << OptionsUsage(program)
       << " COMMAND [ARG...] [COMMAND [ARG...]]...\n"
       << "       " << program.name << " --help | --version\n";
  if (!program.summary.empty()) help << program.summary << '\n';
  help << "\noptions:\n"
          "  --decline     answer every question No or Cancel (without it: Yes or OK)\n"
          "  --keep-going  run the commands after one that failed (the exit status is still 1)\n";
  for (const ValueOption& option : program.options) {
    help << "  ";
    if (!option.shortName.empty()) help << option.shortName << ", ";
    help << option.longName << ' ' << option.valueName << "\n      " << option.help << '\n';
  }
  help << "  --help        show this help and exit\n"
          "  --version     show the version and exit\n\n";
  PrintCommands(grammar, help);
  help << "\nexit status: 0 every command ran, 1 a command failed, 2 a usage error (nothing "
          "ran).\nSee "
       << program.name << "(1) for what each command does.\n";
  return help.str();
}

int AnswerRequest(const BatchProgram& program, std::span<const CommandGrammar> grammar,
                  Script::Request request, std::ostream& out, std::ostream& err) {
  out << (request == Script::Request::Help ? HelpText(program, grammar)
                                           : program::VersionLine(program.name));
  if (out.flush()) return 0;
  err << "File Error: Cannot write to standard output: " << WriteFailureReason(out) << ".\n";
  return 1;
}

platform::headless::ScriptedShell::MessageSink MessagesTo(std::ostream& err,
                                                          program::ProgressLine& progress) {
  return [&err, &progress](std::string_view caption, std::string_view text) {
    progress.Clear();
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
